// zellwerk-run: reads a pattern, makes generations on the torus and writes the result.
// Exit status: 0 done, 1 a file could not be read or written, 2 the arguments were refused.

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "grids.h"
#include "pattern_files.h"
#include "run_analysis.h"
#include "run_generations.h"
#include "run_options.h"
#include "standard_output.h"

namespace {

constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

void printLine(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

}  // namespace

int main(int argc, char** argv)
{
    using namespace zellwerk;
    // A closed output pipe is then an ordinary write error with its message.
    std::signal(SIGPIPE, SIG_IGN);

    const ParsedArguments parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.action == ParsedArguments::Action::ShowHelp) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.action == ParsedArguments::Action::ShowVersion) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    if (parsed.action == ParsedArguments::Action::Refuse) {
        printLine("zellwerk-run: " + parsed.error);
        std::fputs(usageText().c_str(), stderr);
        return kExitUsage;
    }

    const RunOptions& options = parsed.options;
    const PatternFormat from = options.from.value_or(formatOfPath(options.input));
    const PatternFormat to = options.to.value_or(formatOfPath(options.output));
    Grids grids;
    if (const std::string error = loadBoard(options.input, from, options.board, grids); !error.empty()) {
        printLine("zellwerk-run: " + error);
        return kExitFileError;
    }
    BandWorkers workers(generationThreads(options.threads, grids.side()));
    std::string summary;
    std::optional<RunAnalysis> analysis;
    if (options.untilCycle) {
        analysis = analyseRun(grids, options.generations, workers);
        summary = analysisText(*analysis);
    } else {
        summary = summaryLine(runGenerations(grids, options.generations, options.untilStop, workers));
    }
    if (const std::string error = saveBoard(grids, options.output, to); !error.empty()) {
        printLine("zellwerk-run: " + error);
        return kExitFileError;
    }
    printLine(summary);
    if (options.json) {
        const std::string json = analysisJson(*analysis) + "\n";
        if (!writeStandardOutput(json.data(), json.size())) {
            printLine("zellwerk-run: 標準出力: 書き込めませんでした。");
            return kExitFileError;
        }
    }
    return 0;
}

// zellwerk-run: reads a pattern, makes generations on the torus and writes the result.
// Exit status: 0 done, 1 a file could not be read or written, 2 the arguments were refused.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "grids.h"
#include "life_board.h"
#include "run_generations.h"
#include "run_options.h"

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
    if (parsed.action == ParsedArguments::Action::Refuse) {
        printLine("zellwerk-run: " + parsed.error);
        std::fputs(usageText().c_str(), stderr);
        return kExitUsage;
    }

    const RunOptions& options = parsed.options;
    Grids grids;
    if (const std::string error = loadLifeBoard(options.input, grids); !error.empty()) {
        printLine("zellwerk-run: " + error);
        return kExitFileError;
    }
    const RunResult result = runGenerations(grids, options.generations, options.untilStop);
    if (const std::string error = saveLifeBoard(grids, options.output); !error.empty()) {
        printLine("zellwerk-run: " + error);
        return kExitFileError;
    }
    printLine(summaryLine(result));
    return 0;
}

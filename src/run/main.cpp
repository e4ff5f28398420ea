// SPDX-License-Identifier: GPL-3.0-or-later
// zellwerk-run: reads a pattern, makes generations by its rule (or --rule's) on the torus or the
// plane, and writes the result.
// Exit status: 0 done, 1 a file could not be read or written (the temporary file that holds the
// start board under --until-cycle included) or the board did not fit in memory, 2 the arguments
// were refused.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "board_messages.h"
#include "grids.h"
#include "kept_board.h"
#include "pattern_files.h"
#include "run_analysis.h"
#include "run_generations.h"
#include "run_options.h"
#include "save_signals.h"
#include "standard_output.h"

namespace {

constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// False when the line could not be written (standard error on a full device).
bool printLine(const std::string& text)
{
    return std::fprintf(stderr, "%s\n", text.c_str()) >= 0 && std::fflush(stderr) == 0;
}

// Prints a step's error message; true when there was one.
bool failed(const std::string& error)
{
    if (error.empty())
        return false;
    printLine("zellwerk-run: " + error);
    return true;
}

// Runs step, which gives an empty text or its error message. Out of memory, the message says
// what did not fit: "メモリが足りないため、" + notDone.
template <typename Step>
std::string withinMemory(const std::string& notDone, Step step)
{
    try {
        return step();
    } catch (const std::bad_alloc&) {
        return "メモリが足りないため、" + notDone;
    }
}

// A .life file without --side or --at gives the board exactly as the file holds it; otherwise the
// file's pattern (a .life file's whole board) is placed as asked, centred by default.
zellwerk::BoardLoadRequest loadRequest(const zellwerk::RunOptions& options,
                                       zellwerk::PatternFormat format)
{
    using zellwerk::BoardSize;
    const bool placed = options.side > 0 || options.at;
    return {format, zellwerk::kMaxPatternSide, placed ? BoardSize::Placed : BoardSize::FromFile,
            options.side, options.at};
}

// A plaintext file is named after the output file's stem.
zellwerk::BoardSaveRequest saveRequest(const std::string& output, zellwerk::PatternFormat format)
{
    const std::string name =
        output == "-" ? std::string() : std::filesystem::path(output).stem().string();
    return {format, name, true};
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace zellwerk;
    // A closed output pipe is then an ordinary write error with its message.
    std::signal(SIGPIPE, SIG_IGN);
    installSaveSignalHandling();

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
        printLine("詳しくは zellwerk-run --help");
        return kExitUsage;
    }

    const RunOptions& options = parsed.options;
    const PatternFormat from = options.from.value_or(formatOfPath(options.input));
    const PatternFormat to = options.to.value_or(formatOfPath(options.output));
    const std::string inputName = options.input == "-" ? "標準入力" : options.input;
    const std::string outputName = options.output == "-" ? "標準出力" : options.output;
    Grids grids;
    if (failed(withinMemory(inputName + " の盤面を読み込めませんでした。", [&] {
            const BoardLoad load = loadBoard(options.input, loadRequest(options, from), grids);
            return load.loaded() ? std::string() : loadFailureMessage(options.input, load);
        })))
        return kExitFileError;
    if (options.rule)
        grids.setRule(*options.rule);

    const int threads = generationThreads(options.threads, grids.side());
    BandWorkers workers(threads);
    if (workers.threads() < threads)
        printLine("zellwerk-run: スレッドを " + std::to_string(threads) +
                  " 本は起動できなかったため、" + std::to_string(workers.threads()) +
                  " 本で世代を進めます。");
    std::string summary;
    std::optional<RunAnalysis> analysis;
    const std::string board = "一辺 " + std::to_string(grids.side()) + " セルの盤面";
    const std::string notRun = options.untilCycle
                                   ? board + "の繰り返しを調べられませんでした（--until-cycle）。"
                                   : board + "の世代を進められませんでした。";
    if (failed(withinMemory(notRun, [&] {
            if (options.untilCycle) {
                try {
                    analysis = analyseRun(grids, options.generations, workers,
                                          StateMemory::kDefaultCapacity, temporaryFolder());
                } catch (const KeptBoardLost&) {
                    return "一時ファイルに退避した世代 0 の盤面を読み戻せなかったため、" + notRun;
                }
                summary = analysisText(*analysis);
            } else {
                summary = summaryLine(
                    runGenerations(grids, options.generations, options.untilStop, workers));
            }
            return std::string();
        })))
        return kExitFileError;

    if (failed(withinMemory(outputName + " に書き出せませんでした。", [&] {
            const BoardSave save =
                saveBoard(grids, options.output, saveRequest(options.output, to));
            return save.saved() ? std::string() : saveFailureMessage(options.output, save);
        })))
        return kExitFileError;
    // The summary is the run's result: a summary that could not be written is a failure.
    const bool summaryWritten = printLine(summary);
    if (options.json) {
        const std::string json = analysisJson(*analysis) + "\n";
        if (!writeStandardOutput(json.data(), json.size())) {
            printLine("zellwerk-run: 標準出力: 書き込めませんでした。");
            return kExitFileError;
        }
    }
    return summaryWritten ? 0 : kExitFileError;
}

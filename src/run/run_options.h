// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of zellwerk-run:
//   [--generations N] [--until-stop | --until-cycle [--json]] [--from FORMAT] [--to FORMAT]
//   [--side N] [--at X,Y] [--rule RULE] [--threads N] IN OUT
// with "-" for standard input or output. Each option with a value also takes the form --name=value.
// --help and --version print their text instead.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pattern_files.h"
#include "rule.h"

namespace zellwerk {

// The bound of --until-stop and --until-cycle when --generations is not given.
inline constexpr std::int64_t kUntilBound = 1'000'000;
// The most threads --threads takes.
inline constexpr int kMaxThreads = 1024;

struct RunOptions {
    std::int64_t generations = 1;  // the number of generations, or with untilStop their upper bound
    bool untilStop = false;        // end where a run in the window would end by itself
    bool untilCycle = false;  // end at the first repeat of an earlier board, and say how it ended
    bool json = false;        // with untilCycle: the analysis as one JSON object on standard output
    std::optional<PatternFormat> from;  // nullopt: by the input's extension
    std::optional<PatternFormat> to;    // nullopt: by the output's extension
    int side = 0;                       // --side; 0: chosen from the file
    std::optional<CellPoint> at;        // --at; nullopt: centred
    std::optional<Rule> rule;           // --rule; nullopt: the rule the input names, else Conway's
    int ruleSide = 0;                   // the side --rule's :T or :P suffix names; 0: none
    int threads = 0;                    // --threads; 0: chosen by the board's side
    std::string input;                  // "-": standard input
    std::string output;                 // "-": standard output
};

struct ParsedArguments {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Refuse;
    RunOptions options;
    std::string error;  // why the arguments were refused (Refuse only), in Japanese
};

// arguments without the program name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

// The usage text, several lines, each ending in a line feed.
std::string usageText();

// The program's version and the instruction set its generation step runs on, each line ending in
// a line feed.
std::string versionText();

}  // namespace zellwerk

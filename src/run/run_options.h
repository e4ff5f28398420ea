#pragma once
// The command line of zellwerk-run: [--generations N] [--until-stop] IN OUT, "-" for standard
// input or output.

#include <cstdint>
#include <string>
#include <vector>

namespace zellwerk {

struct RunOptions {
    std::int64_t generations = 1;  // the number of generations, or with untilStop their upper bound
    bool untilStop = false;        // end where a run in the window would end by itself
    std::string input;             // "-": standard input
    std::string output;            // "-": standard output
};

struct ParsedArguments {
    enum class Action { Run, ShowHelp, Refuse };
    Action action = Action::Refuse;
    RunOptions options;
    std::string error;  // why the arguments were refused (Refuse only), in Japanese
};

// arguments without the program name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

// The usage text, several lines, each ending in a line feed.
std::string usageText();

}  // namespace zellwerk

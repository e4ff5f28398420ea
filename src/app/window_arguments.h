// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the window program: zellwerk [--] [FILE], or --help or --version alone.
// FILE is opened as ファイル → 開く opens it once the window is shown.

#include <optional>
#include <string>
#include <vector>

namespace zellwerk {

struct WindowArguments {
    enum class Action { Start, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Refuse;
    std::optional<std::string> file;  // Start: the pattern file to open, if one was given
    std::string error;                // Refuse: why the arguments were refused, in Japanese
};

// arguments without the program name.
WindowArguments parseWindowArguments(const std::vector<std::string>& arguments);

// The text of --help, several lines, each ending in a line feed.
std::string windowUsageText();
// What standard error shows for refused arguments: the reason, the synopsis and where to read more.
std::string windowRefusalText(const std::string& error);
// The text of --version: the program's name and its version, ending in a line feed.
std::string windowVersionText();

}  // namespace zellwerk

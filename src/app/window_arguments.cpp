// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_arguments.h"

#include "app_info.h"

namespace zellwerk {

namespace {
// Turns the argument list into one action and builds the texts for the actions that open no
// window. Parsing acts on options as they come but only collects file names, whose number is
// checked after the last argument. The usage and refusal texts both include the synopsis held
// here.
constexpr const char* kSynopsis = "使い方: zellwerk [ファイル]\n"
                                  "        zellwerk --help | --version\n";
}  // namespace

WindowArguments parseWindowArguments(const std::vector<std::string>& arguments)
{
    // The action starts as Refuse, so the error returns below set only the reason.
    WindowArguments parsed;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // "-" alone is a file name, as zellwerk-run reads it.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            files.push_back(argument);
        } else if (argument == "--") {
            // A second -- is then taken as a file name.
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Returns at once: what follows is not looked at, but an unknown option before it has
            // already refused the line.
            parsed.action = WindowArguments::Action::ShowHelp;
            return parsed;
        } else if (argument == "--version") {
            parsed.action = WindowArguments::Action::ShowVersion;
            return parsed;
        } else {
            parsed.error = "不明なオプションです: " + argument;
            return parsed;
        }
    }
    // Counted after the loop, so "a b --help" still shows the help, while "a b" is refused, naming
    // b.
    if (files.size() > 1) {
        parsed.error = "ファイルの指定が多すぎます: " + files[1];
        return parsed;
    }
    if (!files.empty())
        parsed.file = files.front();
    parsed.action = WindowArguments::Action::Start;
    return parsed;
}

std::string windowUsageText()
{
    return std::string(kSynopsis) +
           "  ライフゲームの窓を開きます。ファイルを指定すると、窓を表示してから\n"
           "  ファイル → 開く と同じようにそのパターンを開きます（読める形式、盤面の大きさ、\n"
           "  開けなかったときのメッセージも同じです）。相対パスは作業ディレクトリから探します。\n"
           "  - で始まる名前のファイルは -- の後に指定します。\n"
           "  --help     この説明を書きます。\n"
           "  --version  版を書きます。\n";
}

std::string windowRefusalText(const std::string& error)
{
    return "zellwerk: " + error + "\n" + kSynopsis + "詳しくは zellwerk --help\n";
}

std::string windowVersionText() { return "zellwerk (" + aboutText().toStdString() + ")\n"; }

}  // namespace zellwerk

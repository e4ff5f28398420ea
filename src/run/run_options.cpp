#include "run_options.h"

#include <charconv>
#include <string_view>

namespace zellwerk {

namespace {

constexpr std::string_view kGenerations = "--generations";
constexpr std::string_view kGenerationsWithValue = "--generations=";
constexpr std::string_view kUntilStop = "--until-stop";

// N: plain decimal digits, 0 up to the largest 64-bit value.
bool readGenerationCount(const std::string& text, std::int64_t& count)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return error == std::errc() && stop == end;
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments)
{
    ParsedArguments parsed;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.action = ParsedArguments::Action::ShowHelp;
            return parsed;
        } else if (argument == kUntilStop) {
            parsed.options.untilStop = true;
        } else if (argument == kGenerations || argument.starts_with(kGenerationsWithValue)) {
            std::string value;
            if (argument != kGenerations) {
                value = argument.substr(kGenerationsWithValue.size());
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                parsed.error = "--generations の後に世代数がありません。";
                return parsed;
            }
            if (!readGenerationCount(value, parsed.options.generations)) {
                parsed.error = "世代数「" + value + "」が正しくありません。0 以上の整数を指定してください。";
                return parsed;
            }
        } else {
            parsed.error = "不明なオプションです: " + argument;
            return parsed;
        }
    }
    if (files.size() != 2) {
        parsed.error = files.size() < 2 ? "入力ファイルと出力ファイルを指定してください。"
                                        : "ファイルの指定が多すぎます: " + files[2];
        return parsed;
    }
    parsed.options.input = files[0];
    parsed.options.output = files[1];
    parsed.action = ParsedArguments::Action::Run;
    return parsed;
}

std::string usageText()
{
    return "使い方: zellwerk-run [--generations N] [--until-stop] IN.life OUT.life\n"
           "  IN.life のパターンを読み、世代を進めて OUT.life に書きます。\n"
           "  盤面の一辺は IN.life の2行目から取ります（1 から 8192 セルまで）。\n"
           "  IN または OUT に - を指定すると標準入力または標準出力を使います。\n"
           "  --generations N  N 世代進めます（既定 1、N は 0 以上）。\n"
           "  --until-stop     盤面が変化しなくなるか、生きたセルがなくなった世代で止めます\n"
           "                   （N はその上限）。\n"
           "  終わると標準エラーに、進めた世代数、生きたセルの数、止まった理由を1行で書きます。\n";
}

}  // namespace zellwerk

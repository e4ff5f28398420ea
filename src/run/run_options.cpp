// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_options.h"

#include <charconv>
#include <string_view>

#include "app_info.h"
#include "generation_kernel.h"
#include "pattern.h"

namespace zellwerk {

namespace {

constexpr std::string_view kGenerations = "--generations";
constexpr std::string_view kUntilStop = "--until-stop";
constexpr std::string_view kUntilCycle = "--until-cycle";
constexpr std::string_view kJson = "--json";
constexpr std::string_view kFrom = "--from";
constexpr std::string_view kTo = "--to";
constexpr std::string_view kSide = "--side";
constexpr std::string_view kAt = "--at";
constexpr std::string_view kThreads = "--threads";

// Plain decimal digits, 0 up to the largest value of T.
template <typename T>
bool readCount(std::string_view text, T& count)
{
    // from_chars takes a minus sign for signed types, so "-0" would pass as 0 without this test of
    // the first character.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    // Both parts are needed: the error catches values too large for T, and stop == end refuses
    // trailing characters. For "12x" count has already become 12 when false is returned, so
    // callers must not use it after a failure.
    return error == std::errc() && stop == end;
}

bool readSide(std::string_view text, int& side)
{
    return readCount(text, side) && side >= 1 && side <= kMaxPatternSide;
}

// "X,Y", each 0 up to the largest side.
bool readCorner(std::string_view text, CellPoint& corner)
{
    // Split at the first comma: "3,4" gives (3, 4), while "3,4,5" fails because "4,5" is not a
    // plain number. Whether the corner lies on the board actually used is for placePattern to
    // check, as the side may not be known yet.
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && readCount(text.substr(0, comma), corner.x) &&
           readCount(text.substr(comma + 1), corner.y) && corner.x < kMaxPatternSide &&
           corner.y < kMaxPatternSide;
}

// NotThisOption lets the search go on with the next name, while Missing ends the parsing with that
// option's message.
enum class Take { NotThisOption, Taken, Missing };

// The value of the option `name` at arguments[i], given as "name value" or "name=value".
Take takeValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view name,
               std::string& value)
{
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 >= arguments.size())
            return Take::Missing;
        // Moves the caller's index onto the value, so the loop in parseArguments does not read it
        // again as an argument. The next argument is taken whatever it looks like: "--side --json"
        // makes "--json" the value, which readSide then refuses.
        value = arguments[++i];
        return Take::Taken;
    }
    // The character after the name has to be '=', so "--sides=5" is not taken for --side.
    // "--side=" counts as taken with an empty value, and readCount refuses that later.
    if (argument.size() > name.size() && argument.starts_with(name) &&
        argument[name.size()] == '=') {
        value = argument.substr(name.size() + 1);
        return Take::Taken;
    }
    return Take::NotThisOption;
}

// A new option with a value needs an entry in kValueOptions and a branch in readValue. Without the
// entry it is reported as unknown; without the branch its value is read as a corner by the last
// else.
struct ValueOption {
    std::string_view name;
    const char* missing;  // the message when the value is missing
};

// clang-format off
const ValueOption kValueOptions[] = {
    {kGenerations, "--generations の後に世代数がありません。"},
    {kFrom, "--from の後に形式がありません。"},
    {kTo, "--to の後に形式がありません。"},
    {kSide, "--side の後に盤面の一辺のセル数がありません。"},
    {kAt, "--at の後に位置 X,Y がありません。"},
    {kThreads, "--threads の後にスレッド数がありません。"},
};
// clang-format on

// Reads the value of one option into the options; false with the error set when it is refused.
bool readValue(std::string_view name, const std::string& value, RunOptions& options,
               std::string& error)
{
    // Each refused value sets its message and reaches the return false at the end, or returns
    // false directly. Number options may already hold the refused value by then, so options are
    // usable only after true.
    if (name == kGenerations) {
        if (readCount(value, options.generations))
            return true;
        error = "世代数「" + value + "」が正しくありません。0 以上の整数を指定してください。";
    } else if (name == kFrom || name == kTo) {
        const std::optional<PatternFormat> format = formatNamed(value);
        // Macrocell is a known name, so it gets its own message for --to instead of the one for
        // unknown formats; --from accepts it.
        if (format == PatternFormat::Macrocell && name == kTo) {
            error = "形式 mc は読み込み専用です。--to には life、rle、cells、lif "
                    "のどれかを指定してください。";
            return false;
        }
        if (format) {
            (name == kFrom ? options.from : options.to) = format;
            return true;
        }
        error = "形式「" + value + "」は使えません。" +
                std::string(name == kFrom ? "life、rle、cells、lif、mc" : "life、rle、cells、lif") +
                " のどれかを指定してください。";
    } else if (name == kThreads) {
        // 0 is refused here because RunOptions uses it to mean that the thread count is chosen by
        // the board's side.
        if (readCount(value, options.threads) && options.threads >= 1 &&
            options.threads <= kMaxThreads)
            return true;
        error = "スレッド数「" + value + "」が正しくありません。1 から " +
                std::to_string(kMaxThreads) + " までの整数を指定してください。";
    } else if (name == kSide) {
        if (readSide(value, options.side))
            return true;
        error = "盤面の一辺のセル数「" + value + "」が正しくありません。1 から " +
                std::to_string(kMaxPatternSide) + " までの整数を指定してください。";
    } else {
        // Reached for --at, the one name in kValueOptions without a test above. Parsing into a
        // local keeps options.at empty unless both coordinates are good.
        CellPoint corner;
        if (readCorner(value, corner)) {
            options.at = corner;
            return true;
        }
        error =
            "位置「" + value + "」が正しくありません。X,Y の形で 0 以上の整数を指定してください。";
    }
    return false;
}

// The options that only make sense together; empty when they fit.
std::string conflict(const RunOptions& options)
{
    // The first conflict found is the one reported.
    if (options.untilStop && options.untilCycle)
        return "--until-stop と --until-cycle は一緒に指定できません。";
    if (options.json && !options.untilCycle)
        return "--json は --until-cycle と一緒に指定してください。";
    // The JSON line goes to standard output too, and the pattern would be mixed with it.
    if (options.json && options.output == "-")
        return "--json を使うときは出力に -（標準出力）を指定できません。";
    return {};
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments)
{
    // The action starts as Refuse and becomes Run only at the very end, so an early return with an
    // error is a refusal without setting it. Arguments are taken in order: --help or --version
    // ends the parsing at once, but an error in an earlier argument comes first.
    ParsedArguments parsed;
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool generationsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A single "-" is too short to be an option and counts as a file, meaning standard input
        // or output. After "--" everything is a file, so a name such as "-x.life" can be given.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.action = ParsedArguments::Action::ShowHelp;
            return parsed;
        } else if (argument == "--version") {
            parsed.action = ParsedArguments::Action::ShowVersion;
            return parsed;
        } else if (argument == kUntilStop) {
            parsed.options.untilStop = true;
        } else if (argument == kUntilCycle) {
            parsed.options.untilCycle = true;
        } else if (argument == kJson) {
            parsed.options.json = true;
        } else {
            const ValueOption* option = nullptr;
            std::string value;
            // The search has to stop at the first option taken, since takeValue may have moved i.
            // Flags are matched whole before this point, so "--json=1" matches nothing here and is
            // reported as unknown.
            for (const ValueOption& candidate : kValueOptions) {
                const Take take = takeValue(arguments, i, candidate.name, value);
                if (take == Take::Missing) {
                    parsed.error = candidate.missing;
                    return parsed;
                }
                if (take == Take::Taken) {
                    option = &candidate;
                    break;
                }
            }
            if (option == nullptr) {
                parsed.error = "不明なオプションです: " + argument;
                return parsed;
            }
            if (!readValue(option->name, value, parsed.options, parsed.error))
                return parsed;
            // Kept apart from the value, because a given 1 looks the same as the default 1:
            // "--until-stop --generations 1" has to stay at 1 and not become kUntilBound.
            generationsGiven = generationsGiven || option->name == kGenerations;
        }
    }
    if (files.size() != 2) {
        // With too many files, files[2] is the first one in excess.
        parsed.error = files.size() < 2 ? "入力ファイルと出力ファイルを指定してください。"
                                        : "ファイルの指定が多すぎます: " + files[2];
        return parsed;
    }
    parsed.options.input = files[0];
    parsed.options.output = files[1];
    // Done after the loop, so it makes no difference whether --generations comes before or after
    // the until option.
    if ((parsed.options.untilStop || parsed.options.untilCycle) && !generationsGiven)
        parsed.options.generations = kUntilBound;
    // Needs the output name for the --json test, so it comes after the files are assigned.
    if (std::string error = conflict(parsed.options); !error.empty()) {
        parsed.error = error;
        return parsed;
    }
    parsed.action = ParsedArguments::Action::Run;
    return parsed;
}

std::string usageText()
{
    // The bound 1000000 is written out in the text, so a change to kUntilBound has to be repeated
    // here. Continuation lines are padded with spaces to line up under the descriptions.
    return "使い方: zellwerk-run [--generations N] [--until-stop] IN.life OUT.life\n"
           "        zellwerk-run [--generations N] [--until-cycle [--json]] [--from 形式] [--to "
           "形式]\n"
           "                     [--side N] [--at X,Y] IN OUT\n"
           "        zellwerk-run --version\n"
           "  IN のパターンを読み、世代を進めて OUT に書きます。\n"
           "  形式はファイル名の拡張子で決まります: .rle は RLE、.cells はプレーンテキスト、\n"
           "  .lif は Life 1.06（読むときは 1.05 も）、.mc はマクロセル（読むだけ）、\n"
           "  ほかは .life。IN または OUT に - を指定すると標準入力または標準出力を使います\n"
           "  （形式は --from、--to で指定、既定は life）。IN は1行目が「#Life 1.05」「#Life "
           "1.06」\n"
           "  「[M2]」なら拡張子によらずその形式で、gzip で圧縮されていれば展開して読みます。\n"
           "  .life の盤面の一辺は2行目から取ります（1 から 8192 セルまで）。\n"
           "  --generations N  N 世代進めます（既定 1、N は 0 以上）。盤面が前の世代の盤面\n"
           "                   （ずれたものも含む）に戻ると、残りは周期とずれから計算します。\n"
           "  --until-stop     盤面が変化しなくなるか、生きたセルがなくなった世代で止めます\n"
           "                   （N はその上限、既定 1000000）。\n"
           "  --until-cycle    盤面が前の世代の盤面（ずれたものも含む）に戻った世代で止め、\n"
           "                   終わり方を書きます（N はその上限、既定 1000000）。\n"
           "  --json           --until-cycle の結果を1行の JSON で標準出力に書きます。\n"
           "  --from 形式      IN の形式: life、rle、cells、lif、mc。\n"
           "  --to 形式        OUT の形式: life、rle、cells、lif。\n"
           "  --side N         盤面の一辺（1 から 8192）。既定は RLE の :T の辺、なければ\n"
           "                   パターンの幅と高さの大きい方（3 以上）。.life は2行目の辺。\n"
           "  --at X,Y         パターンの左上のセルを (X, Y) に置きます（既定は中央）。\n"
           "  --threads N      世代を N 個のスレッドで分けて計算します（結果は同じ）。既定は\n"
           "                   一辺 512 セル以上の盤面でプロセッサのスレッド数、ほかは 1。\n"
           "  --version        版と、世代の計算が使う命令セットを書きます。\n"
           "  終わると標準エラーに、進めた世代数、生きたセルの数、止まった理由を1行で書きます。\n";
}

std::string versionText()
{
    return "zellwerk-run (" + aboutText().toStdString() +
           ")\n命令セット: " + kernelInstructionSet() + "\n";
}

}  // namespace zellwerk

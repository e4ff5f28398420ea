// SPDX-License-Identifier: GPL-3.0-or-later
#include "rule_text.h"

#include "format_text.h"
#include "pattern.h"

namespace zellwerk {

namespace {

// Shared by the parser's own size fault and the kMaxPatternSide check in readRuleText, so both
// refusals read alike.
std::string sizeMessage(const std::string& named, std::string_view piece)
{
    return named + "の「" + shownText(piece) + "」の辺は使えません（1 から " +
           std::to_string(kMaxPatternSide) + " までの整数）。";
}

}  // namespace

std::string FileRule::take(std::string_view text)
{
    const RuleRead read = readRuleText(text);
    // Returning before the members are set keeps the rule and side of an earlier line when this
    // one is refused.
    if (!read.ok())
        return read.error;
    m_rule = read.rule;
    m_side = read.side;
    return {};
}

void FileRule::takeConways()
{
    m_rule = Rule{};
    m_side = 0;
}

void FileRule::putInto(PatternRead& read) const
{
    // Overwrites both fields even when no rule was taken; the side is then 0.
    read.rule = m_rule;
    read.torusSide = m_side;
}

std::string ruleFaultMessage(const ParsedRule& parsed, std::string_view text)
{
    // The raw text goes through shownText here and not in the callee, which takes its rule as
    // already fit to show.
    return ruleFaultMessageShowing(parsed, shownText(text));
}

std::string ruleFaultMessageShowing(const ParsedRule& parsed, const std::string& shownRule)
{
    const std::string named = "規則「" + shownRule + "」";
    const std::string piece = shownText(parsed.piece);
    switch (parsed.fault) {
    // Leads to the empty string below, which RuleRead::ok() would take for success, so call this
    // only for a failed parse.
    case RuleFault::None:
        break;
    case RuleFault::Malformed:
        return named + "は読めません（B3/S23、S23/B3、23/3 のように誕生と生存の近傍の数を書き、"
                       "続けて :T<辺>,<辺>（トーラス）か :P<辺>,<辺>（平面）を付けられます）。";
    case RuleFault::BadCount:
        return named + "の「" + piece + "」は近傍の数になりません（0 から 8 まで）。";
    case RuleFault::BadTopology:
        return named + "の「" + piece + "」は盤面の形になりません（:T はトーラス、:P は平面）。";
    case RuleFault::BadSize:
        return sizeMessage(named, parsed.piece);
    case RuleFault::NotSquare:
        return named + "の「" + piece + "」は正方形ではありません（盤面は縦と横が同じ辺です）。";
    }
    return {};
}

RuleRead readRuleText(std::string_view text)
{
    const ParsedRule parsed = parseRule(text);
    RuleRead read;
    if (!parsed.ok()) {
        read.error = ruleFaultMessage(parsed, text);
        return read;
    }
    if (parsed.side > kMaxPatternSide) {
        // A side above the limit can only come from a suffix, so find meets a colon:
        // `B3/S23:T60,60` would be cut at index 6, giving `:T60,60`.
        read.error = sizeMessage("規則「" + shownText(text) + "」", text.substr(text.find(':')));
        return read;
    }
    read.rule = parsed.rule;
    read.side = parsed.side;
    return read;
}

}  // namespace zellwerk

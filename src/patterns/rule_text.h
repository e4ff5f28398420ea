// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rule as a pattern file or the command line names it: read with parseRule, its size at most the
// largest board side, and a message for the user naming what is wrong with it.

#include <optional>
#include <string>
#include <string_view>

#include "rule.h"

namespace zellwerk {

struct PatternRead;

struct RuleRead {
    Rule rule;
    int side = 0;       // the suffix's board side, 0 when it gives none
    std::string error;  // empty when the text names a rule
    bool ok() const { return error.empty(); }
};

// The rule `text` names (`B36/S23`, `23/3`, `B3/S23:P60,60`, …), for a board of 1 to
// kMaxPatternSide cells a side.
RuleRead readRuleText(std::string_view text);

// The rule a pattern file's rule lines name, the last one counting, for the file's PatternRead.
class FileRule {
public:
    // Takes the text of a rule line; the message refusing it when it names no rule.
    std::string take(std::string_view text);
    // Conway's rule on the board's torus, as Life 1.05's bare `#N` line names it.
    void takeConways();
    // Puts the rule taken last, if any, and its suffix's side into `read`.
    void putInto(PatternRead& read) const;

private:
    std::optional<Rule> m_rule;
    int m_side = 0;
};

// The message refusing `text`, for a parse of it that failed: one for each fault, naming the piece
// of the text the fault lies in.
std::string ruleFaultMessage(const ParsedRule& parsed, std::string_view text);
// The same, the rule shown as `shownRule` (UTF-8: a dialog shows the text as it was typed).
std::string ruleFaultMessageShowing(const ParsedRule& parsed, const std::string& shownRule);

}  // namespace zellwerk

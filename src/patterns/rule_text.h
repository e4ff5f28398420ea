// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rule as a pattern file or the command line names it: read with parseRule, its size at most the
// largest board side, and a message for the user naming what is wrong with it.

#include <string>
#include <string_view>

#include "rule.h"

namespace zellwerk {

struct RuleRead {
    Rule rule;
    int side = 0;       // the suffix's board side, 0 when it gives none
    std::string error;  // empty when the text names a rule
    bool ok() const { return error.empty(); }
};

// The rule `text` names (`B36/S23`, `23/3`, `B3/S23:P60,60`, …), for a board of 1 to
// kMaxPatternSide cells a side.
RuleRead readRuleText(std::string_view text);

// The message refusing `text`, for a parse of it that failed: one for each fault, naming the piece
// of the text the fault lies in.
std::string ruleFaultMessage(const ParsedRule& parsed, std::string_view text);
// The same, the rule shown as `shownRule` (UTF-8: a dialog shows the text as it was typed).
std::string ruleFaultMessageShowing(const ParsedRule& parsed, const std::string& shownRule);

}  // namespace zellwerk

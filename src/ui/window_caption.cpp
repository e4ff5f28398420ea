// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_caption.h"

#include "app_info.h"

namespace zellwerk {

// Builds the caption in layers: each overload takes the shorter caption and appends its own part,
// so the rule stands before the step.
QString windowCaption(const Rule& rule)
{
    QString caption = windowCaption();
    if (!rule.isConwayTorus())
        caption += u' ' + QString::fromStdString(ruleSetting(rule));
    return caption;
}

QString windowCaption(const Rule& rule, std::int32_t runStep)
{
    QString caption = windowCaption(rule);
    // A step of 1 or less adds nothing.
    if (runStep > 1)
        caption += QStringLiteral(" ×%1").arg(runStep);
    return caption;
}

}  // namespace zellwerk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_caption.h"

#include "app_info.h"

namespace zellwerk {

QString windowCaption(const Rule& rule)
{
    QString caption = windowCaption();
    if (!rule.isConwayTorus())
        caption += u' ' + QString::fromStdString(ruleSetting(rule));
    return caption;
}

}  // namespace zellwerk

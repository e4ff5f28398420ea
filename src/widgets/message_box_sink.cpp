// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_sink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace zellwerk {

namespace {
// Room for the window manager's icon at the left and its three buttons at the right of the title.
constexpr int kTitleBarReserve = 128;
}  // namespace

int widthForTitle(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarReserve;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MessageIcon icon,
                                            const QString& title, QWidget* parent)
{
    const QMessageBox::Icon shown =
        icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning;
    auto box = std::make_unique<QMessageBox>(shown, title, text, QMessageBox::Ok, parent);
    // QMessageBox sizes itself to its text and ignores a minimum width; a spacer across its grid
    // is what widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(
            new QSpacerItem(widthForTitle(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void MessageBoxSink::showMessage(const QString& text, MessageIcon icon, const QString& title)
{
    makeMessageBox(text, icon, title, QApplication::activeWindow())->exec();
}

}  // namespace zellwerk

// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: patterns in and out besides Open and Save: cut, copy (of the selection when there is one)
// and paste through the clipboard, and a file dropped on the window.
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "app_info.h"
#include "cell_box_commands.h"
#include "format_text.h"
#include "frmmain.h"
#include "messages.h"
#include "pattern_placement.h"
#include "pattern_text.h"
#include "rle_format.h"

namespace zellwerk {

namespace {

// The first local file among the dropped URLs; empty when there is none.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return QString();
}

}  // namespace

void frmMain::connectTransferCommands()
{
    connect(m_menuCut, &QAction::triggered, this,
            [this] { asUndoableStep([this] { menuCutClick(); }); });
    connect(m_menuCopy, &QAction::triggered, this, [this] { copyPattern(); });
    connect(m_menuPaste, &QAction::triggered, this, &frmMain::menuPasteClick);
    connect(m_boardView, &BoardView::placeRequested, this, [this](const FloatingPattern& floating) {
        asUndoableStep([&] { placePasted(floating); });
    });
}

// The selected cells, else the live cells' bounding box, as RLE text on the clipboard and the
// primary selection; cells holding values other than 0 and 1 (in the selection, else anywhere on
// the board) are refused as Save refuses them for RLE.
std::optional<CellBox> frmMain::copyPattern()
{
    const std::optional<CellBox>& selection = m_boardView->selection();
    const std::string refusal = selection ? onlyDeadAndLive(m_state.grids, *selection, "RLE")
                                          : onlyDeadAndLive(m_state.grids, "RLE");
    if (!refusal.empty()) {
        showMessage(QString::fromStdString(refusal));
        return std::nullopt;
    }
    const CellBox box = selection ? *selection : liveCellBox(m_state.grids);
    std::string text;
    writeRle(m_state.grids, box, appTitle().toStdString(), m_state.generation,
             [&](std::string_view piece) { text.append(piece); });
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString rle = QString::fromStdString(text);
    clipboard->setText(rle);
    if (clipboard->supportsSelection())
        clipboard->setText(rle, QClipboard::Selection);
    return box;
}

// Copy, then the copied cells are cleared.
void frmMain::menuCutClick()
{
    if (refusedDuringRun())
        return;
    const std::optional<CellBox> box = copyPattern();
    if (!box)
        return;
    clearBox(m_state.grids, *box);
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
    displayAll();
}

// The clipboard's pattern floats over the board until a click places it.
void frmMain::menuPasteClick()
{
    if (refusedDuringRun())
        return;
    PatternRead read = readPatternText(QGuiApplication::clipboard()->text().toStdString());
    if (!read.ok()) {
        showMessage(QString::fromStdString(read.error));
        return;
    }
    const int side = m_state.grids.side();
    if (read.pattern.width > side || read.pattern.height > side) {
        showMessage(QString::fromStdString(
            patternTooLargeMessage(read.pattern.width, read.pattern.height, side)));
        return;
    }
    m_boardView->holdPattern(std::move(read.pattern), read.rule);
}

// A pasted text that names a rule brings it with the pattern.
void frmMain::placePasted(const FloatingPattern& floating)
{
    placeLiveCells(floating, m_state.grids);
    if (floating.rule)
        playRule(*floating.rule);
    m_state.liveCount = m_state.grids.countLive();
    showLiveCount(m_state.liveCount);
    displayAll();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The first local file of the drop opens as Open opens it, once the drop is over (a message it
// shows must not hold up the program the file came from).
void frmMain::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, path] { openFile(path); }, Qt::QueuedConnection);
}

}  // namespace zellwerk

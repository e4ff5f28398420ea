// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app_info.h"
#include "board_geometry.h"
#include "clscommondialog.h"
#include "messages.h"
#include "pattern_files.h"
#include "pattern_folders.h"

namespace zellwerk {

namespace {

constexpr QChar kNul{u'\0'};
constexpr std::int16_t kFirstFilter = 1;

// The file's path on the first line, then why the command could not go on.
void showFileProblem(const QString& path, const QString& problem)
{
    showMessage(QDir::toNativeSeparators(path) + u'\n' + problem, MessageIcon::Exclamation);
}

// The window's sentence for a load that was refused; areaSize is the window's cell pitch, for a
// board too large to lay out.
QString loadProblem(const BoardLoad& load, std::int16_t areaSize)
{
    switch (load.outcome) {
    case BoardLoadOutcome::Loaded:
        break;
    case BoardLoadOutcome::UnusableName:
        return unusableNameMessage();
    case BoardLoadOutcome::ReadFailed:
        return lifeReadErrorMessage(load.readError);
    case BoardLoadOutcome::NotAPattern:
    case BoardLoadOutcome::NotPlaced:
        return QString::fromStdString(load.message);
    case BoardLoadOutcome::NoSideNumber:
        return QStringLiteral(
            "2行目に盤面の一辺のマスの数がないため、盤面の大きさを合わせられません。"
            "ファイルは開きませんでした。");
    case BoardLoadOutcome::SideLineBelowOne:
        return QStringLiteral(
            "盤面の一辺のマスの数が 1 より小さいため、ファイルは開きませんでした。");
    case BoardLoadOutcome::SideLineTooLarge:
    case BoardLoadOutcome::BoardTooLarge:
        return QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                              "マスの大きさが %1 のときは、一辺 %2 マスまでの盤面を開けます。")
            .arg(areaSize)
            .arg(load.maxSide);
    }
    return QString();
}

QString saveProblem(const BoardSave& save)
{
    switch (save.outcome) {
    case BoardSaveOutcome::Saved:
        break;
    case BoardSaveOutcome::UnusableName:
        return unusableNameMessage();
    case BoardSaveOutcome::NotDeadAndLive:
        return QString::fromStdString(save.message);
    case BoardSaveOutcome::StreamFailed:
    case BoardSaveOutcome::WriteFailed:
        return writeResultMessage(save.writeResult, save.originalExisted);
    }
    return QString();
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// With resize-on-open the board takes the file's side, up to the largest the window can lay out
// at its cell size; otherwise it keeps its side unless an RLE or plaintext pattern needs more.
BoardLoadRequest openRequest(const QString& path, const AppState& state)
{
    BoardLoadRequest request;
    request.format = formatOfPath(localPath(path));
    // areaSize is the window's own, which the range rule keeps at kMinAreaSize or above.
    request.maxSide = maxBoardMaxFor(state.areaSize) + 1;
    request.size = state.autoChangeSize == 1 ? BoardSize::Resized : BoardSize::Kept;
    request.side = state.grids.side();
    return request;
}

// A plaintext file is named after the file's name without its extensions.
BoardSaveRequest saveRequest(const QString& path, std::int64_t generation)
{
    return {formatOfPath(localPath(path)), localPath(QFileInfo(path).completeBaseName()), false,
            generation};
}

// Open's frame around `open`: nothing during a run, and the live cells recounted afterwards
// whatever `open` did.
template <typename Open>
void whenStopped(BoardWindow& window, Open open)
{
    AppState& state = window.state();
    if (state.running)
        return;
    open();
    state.liveCount = state.grids.countLive();
    window.showLiveCount(state.liveCount);
}

}  // namespace

QString patternFilterList()
{
    return QStringLiteral("ライフゲームファイル (*.life)") + kNul + QStringLiteral("*.life") +
           kNul + QStringLiteral("全てのファイル (*.*)") + kNul + QStringLiteral("*.*") + kNul;
}

QString openFilterList()
{
    return patternFilterList() + QStringLiteral("RLE (*.rle)") + kNul + QStringLiteral("*.rle") +
           kNul + QStringLiteral("プレーンテキスト (*.cells)") + kNul + QStringLiteral("*.cells") +
           kNul + QStringLiteral("Life 1.05/1.06 (*.lif *.life)") + kNul +
           QStringLiteral("*.lif;*.life") + kNul + QStringLiteral("マクロセル (*.mc)") + kNul +
           QStringLiteral("*.mc") + kNul + QStringLiteral("gzip で圧縮したパターン (*.gz)") + kNul +
           QStringLiteral("*.gz") + kNul;
}

QString askSavePath(QWidget* owner)
{
    clsCommonDialog dialog;
    dialog.Filter(patternFilterList());
    dialog.setSidebarFolders(patternSidebarFolders());
    const QString path = dialog.ShowSave(QStringLiteral("ファイルを保存"), kFirstFilter,
                                         patternDialogFolder(), QStringLiteral("life"), owner);
    rememberPatternFolder(path);
    return path;
}

QString askOpenPath(QWidget* owner)
{
    clsCommonDialog dialog;
    dialog.Filter(openFilterList());
    dialog.setSidebarFolders(patternSidebarFolders());
    const QString path = dialog.ShowOpen(QStringLiteral("ファイルを開く"), kFirstFilter,
                                         patternDialogFolder(), owner);
    rememberPatternFolder(path);
    return path;
}

void savePattern(BoardWindow& window, const PathPrompt& askPath)
{
    const QString path = askPath(window.dialogOwner());
    if (path.isEmpty())
        return;
    if (const BoardSave save = saveBoard(window.state().grids, localPath(path),
                                         saveRequest(path, window.state().generation));
        !save.saved())
        showFileProblem(path, saveProblem(save));
}

void openPattern(BoardWindow& window, const PathPrompt& askPath)
{
    if (const QString path = askPath(window.dialogOwner()); !path.isEmpty())
        openPatternFile(window, path);
}

void openPatternFile(BoardWindow& window, const QString& path)
{
    AppState& state = window.state();
    // The whole file is read before anything changes, so a refusal at any step leaves the board,
    // its size and the window as they were.
    Grids loaded;
    const BoardLoad load = loadBoard(localPath(path), openRequest(path, state), loaded);
    if (!load.loaded()) {
        showFileProblem(path, loadProblem(load, state.areaSize));
        return;
    }
    if (state.autoChangeSize == 1 || load.side != state.grids.side()) {
        state.boardMax = static_cast<std::int16_t>(load.side - 1);
        window.init();
    }
    // The board plays the rule the file names; a file that names none keeps the window's.
    loaded.setRule(load.rule.value_or(state.grids.rule()));
    state.grids = std::move(loaded);
    window.displayAll();
}

void onMenuSave(BoardWindow& window, const PathPrompt& askPath) { savePattern(window, askPath); }

void onMenuOpen(BoardWindow& window, const PathPrompt& askPath)
{
    whenStopped(window, [&] { openPattern(window, askPath); });
}

void onOpenFile(BoardWindow& window, const QString& path)
{
    whenStopped(window, [&] { openPatternFile(window, path); });
}

}  // namespace zellwerk

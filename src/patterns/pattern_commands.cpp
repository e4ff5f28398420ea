/*
 * Carries out the save and open commands of the window for .life patterns. Each command asks the
 * askPath callable for a path and ends silently when it gets an empty one. Saving turns the board
 * into bytes and replaces the file. Opening runs LifeReader step by step, open, side line, rows,
 * into a LoadedGrid, and alters the window's state only once the last row has been read. A failed
 * step shows a message that starts with the file's path.
 */
#include "pattern_commands.h"

#include <algorithm>

#include <QDir>

#include "app_info.h"
#include "clscommondialog.h"
#include "messages.h"
#include "pattern_folders.h"
#include "settings_range.h"

namespace zellwerk {

namespace {

constexpr QChar kNul{u'\0'};
constexpr std::int16_t kFirstFilter = 1;

// The file's path on the first line, then why the command could not go on.
void showFileProblem(const QString& path, const QString& problem)
{
    showMessage(QDir::toNativeSeparators(path) + u'\n' + problem, MessageIcon::Exclamation);
}

// Why the window cannot take the file's side; empty when it can.
QString sideProblem(const SideLine& sideLine, std::int16_t areaSize)
{
    // Tested before the sign: a line without digits also has boardMax -1 and would otherwise be
    // reported as a side below 1.
    if (!sideLine.hasNumber)
        return QStringLiteral("2行目に盤面の一辺のマスの数がないため、盤面の大きさを合わせられません。"
                              "ファイルは開きませんでした。");
    if (sideLine.boardMax < 0)
        return QStringLiteral("盤面の一辺のマスの数が 1 より小さいため、ファイルは開きませんでした。");
    // Both sides of this comparison are the highest cell index, not a count of cells, hence the +
    // 1 where the message states a side.
    const std::int16_t largest = maxBoardMaxFor(areaSize);
    if (sideLine.boardMax > largest)
        return QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                              "マスの大きさが %1 のときは、一辺 %2 マスまでの盤面を開けます。")
            .arg(areaSize)
            .arg(largest + 1);
    return QString();
}

}  // namespace

QString patternFilterList()
{
    return QStringLiteral("ライフゲームファイル (*.life)") + kNul + QStringLiteral("*.life") + kNul
           + QStringLiteral("全てのファイル (*.*)") + kNul + QStringLiteral("*.*") + kNul;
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
    dialog.Filter(patternFilterList());
    dialog.setSidebarFolders(patternSidebarFolders());
    const QString path =
        dialog.ShowOpen(QStringLiteral("ファイルを開く"), kFirstFilter, patternDialogFolder(), owner);
    rememberPatternFolder(path);
    return path;
}

void savePattern(BoardWindow& window, const PathPrompt& askPath)
{
    const QString path = askPath(window.dialogOwner());
    if (path.isEmpty())
        return;
    // The whole file exists in memory before savePatternFile is called.
    const LifeWriteError error = savePatternFile(path, patternBytes(window.state().grids));
    if (error != LifeWriteError::None)
        showFileProblem(path, lifeWriteErrorMessage(error));
}

void openPattern(BoardWindow& window, const PathPrompt& askPath)
{
    const QString path = askPath(window.dialogOwner());
    if (path.isEmpty())
        return;
    AppState& state = window.state();

    // The whole file is read before anything changes, so a refusal at any step leaves the board,
    // its size and the window as they were.
    LifeReader reader;
    SideLine sideLine;
    LifeReadError error = reader.open(path);
    if (error == LifeReadError::None)
        error = reader.readSideLine(sideLine);
    if (error != LifeReadError::None) {
        showFileProblem(path, lifeReadErrorMessage(error));
        return;
    }
    const bool resize = state.autoChangeSize == 1;
    if (resize) {
        if (const QString problem = sideProblem(sideLine, state.areaSize); !problem.isEmpty()) {
            showFileProblem(path, problem);
            return;
        }
    }
    const std::int16_t boardMax = resize ? sideLine.boardMax : state.boardMax;
    LoadedGrid grid;
    if ((error = reader.readRows(boardMax + 1, grid)) != LifeReadError::None) {
        showFileProblem(path, lifeReadErrorMessage(error));
        return;
    }

    if (resize) {
        // Comes before copyIntoBoard, which clips to the side the grids have at that moment.
        state.boardMax = boardMax;
        window.init();
    }
    copyIntoBoard(state.grids, grid);
    window.displayAll();
}

// Copies the part that both squares share, from the top left corner. With boardMax 9 and a grid of
// side 5, last is 4 and the rest of the board stays cleared. A grid of side 0 gives last -1, so
// the loops do nothing. Clearing first is what allows zero cells to be skipped below.
void copyIntoBoard(Grids& grids, const LoadedGrid& grid)
{
    grids.clearBoard();
    const int last = std::min(static_cast<int>(grids.boardMax()), grid.side() - 1);
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            if (const Cell value = grid.cell(x, y); value != 0)
                grids.setBoard(x, y, value);
        }
    }
}

void onMenuSave(BoardWindow& window, const PathPrompt& askPath) { savePattern(window, askPath); }

void onMenuOpen(BoardWindow& window, const PathPrompt& askPath)
{
    AppState& state = window.state();
    if (state.running)
        return;
    openPattern(window, askPath);
    // openPattern does not report whether it loaded anything, so the count is taken again even
    // after a cancelled or refused open.
    state.liveCount = state.grids.countLive();
    window.showLiveCount(state.liveCount);
}

}  // namespace zellwerk

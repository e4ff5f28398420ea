#include "pattern_commands.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app_info.h"
#include "board_geometry.h"
#include "clscommondialog.h"
#include "messages.h"
#include "pattern_files.h"
#include "pattern_folders.h"
#include "pattern_placement.h"
#include "plaintext_format.h"
#include "rle_format.h"

namespace zellwerk {

namespace {

constexpr QChar kNul{u'\0'};
constexpr std::int16_t kFirstFilter = 1;

// The file's path on the first line, then why the command could not go on.
void showFileProblem(const QString& path, const QString& problem)
{
    showMessage(QDir::toNativeSeparators(path) + u'\n' + problem, MessageIcon::Exclamation);
}

// Why the window cannot lay out a board of boardMax + 1 cells per side; empty when it can.
QString boardTooLargeProblem(int boardMax, std::int16_t areaSize)
{
    const std::int16_t largest = maxBoardMaxFor(areaSize);
    if (boardMax > largest)
        return QStringLiteral("盤面が大きすぎるため、ファイルは開きませんでした。"
                              "マスの大きさが %1 のときは、一辺 %2 マスまでの盤面を開けます。")
            .arg(areaSize)
            .arg(largest + 1);
    return QString();
}

// Why the window cannot take the file's side; empty when it can.
QString sideProblem(const SideLine& sideLine, std::int16_t areaSize)
{
    if (!sideLine.hasNumber)
        return QStringLiteral("2行目に盤面の一辺のマスの数がないため、盤面の大きさを合わせられません。"
                              "ファイルは開きませんでした。");
    // areaSize is the window's own, which the range rule keeps at kMinAreaSize or above.
    switch (boardFit(sideLine.boardMax + 1, areaSize)) {
    case BoardFit::Fits:
    case BoardFit::CellTooSmall:
        break;
    case BoardFit::NoCells:
        return QStringLiteral("盤面の一辺のマスの数が 1 より小さいため、ファイルは開きませんでした。");
    case BoardFit::TooLarge:
        return boardTooLargeProblem(sideLine.boardMax, areaSize);
    }
    return QString();
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

PatternFormat formatOfName(const QString& path) { return formatOfPath(localPath(path)); }

// Reads the RLE or plaintext pattern at path into the middle of the board; with resize-on-open
// the board first takes the side the file names, else the pattern's own larger extent.
void openCommunityPattern(BoardWindow& window, const QString& path, PatternFormat format)
{
    AppState& state = window.state();
    PatternRead read;
    if (const std::string error = readCommunityPattern(localPath(path), format, read); !error.empty()) {
        showFileProblem(path, QString::fromStdString(error));
        return;
    }
    const bool resize = state.autoChangeSize == 1;
    const int side = resize ? chooseBoardSide(read.pattern, 0, read.torusSide) : state.grids.side();
    if (const QString problem = boardTooLargeProblem(side - 1, state.areaSize); !problem.isEmpty()) {
        showFileProblem(path, problem);
        return;
    }
    Grids placed;
    if (const std::string error = placePattern(read.pattern, side, std::nullopt, placed); !error.empty()) {
        showFileProblem(path, QString::fromStdString(error));
        return;
    }

    if (resize) {
        state.boardMax = static_cast<std::int16_t>(side - 1);
        window.init();
    }
    state.grids = std::move(placed);
    window.displayAll();
}

// The file's bytes in the format its name asks for; `problem` says why the board cannot be written
// so (the bytes are then empty).
QByteArray bytesFor(const Grids& grids, const QString& path, QString& problem)
{
    const PatternFormat format = formatOfName(path);
    if (format == PatternFormat::Life)
        return patternBytes(grids);
    const PatternBytes written =
        format == PatternFormat::Rle
            ? writeRle(grids)
            : writePlaintext(grids, QFile::encodeName(QFileInfo(path).completeBaseName()).toStdString());
    problem = QString::fromStdString(written.error);
    return QByteArray(written.bytes.data(), qsizetype(written.bytes.size()));
}

}  // namespace

QString patternFilterList()
{
    return QStringLiteral("ライフゲームファイル (*.life)") + kNul + QStringLiteral("*.life") + kNul
           + QStringLiteral("全てのファイル (*.*)") + kNul + QStringLiteral("*.*") + kNul;
}

QString openFilterList()
{
    return patternFilterList() + QStringLiteral("RLE (*.rle)") + kNul + QStringLiteral("*.rle") + kNul
           + QStringLiteral("プレーンテキスト (*.cells)") + kNul + QStringLiteral("*.cells") + kNul;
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
    QString problem;
    const QByteArray bytes = bytesFor(window.state().grids, path, problem);
    if (!problem.isEmpty()) {
        showFileProblem(path, problem);
        return;
    }
    const bool existed = QFileInfo::exists(path);
    const LifeWriteError error = savePatternFile(path, bytes);
    if (error != LifeWriteError::None)
        showFileProblem(path, lifeWriteErrorMessage(error, existed));
}

void openPattern(BoardWindow& window, const PathPrompt& askPath)
{
    const QString path = askPath(window.dialogOwner());
    if (path.isEmpty())
        return;
    if (const PatternFormat format = formatOfName(path); format != PatternFormat::Life) {
        openCommunityPattern(window, path, format);
        return;
    }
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
        state.boardMax = boardMax;
        window.init();
    }
    copyIntoBoard(state.grids, grid);
    window.displayAll();
}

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
    state.liveCount = state.grids.countLive();
    window.showLiveCount(state.liveCount);
}

}  // namespace zellwerk

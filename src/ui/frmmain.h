// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmMain: the main window. It holds the board view, takes the board commands and the view's
// edits into the undo history, runs the generations and owns the menu bar, the start-up and the
// end of the program.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include <QMainWindow>

#include "app_state.h"
#include "board_view.h"
#include "board_window.h"
#include "edit_history.h"
#include "event_pump.h"
#include "repeat_stop.h"
#include "population_history.h"
#include "run_loop.h"
#include "window_layout.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace zellwerk {

class PopulationGraph;

// What the window does with the settings file and how it ends the program.
struct MainWindowServices {
    std::function<void(AppState&)> loadSettings;
    std::function<void(const AppState&)> saveSettings;
    // Ends the program at once; it must not return (tests give one that does, to observe it).
    std::function<void()> endProgram;
};

// Config.ini through loadSettings and saveSettings, and the end through std::_Exit.
MainWindowServices defaultMainWindowServices();

class frmMain : public QMainWindow, public BoardWindow, private RunLoopHost {
    Q_OBJECT
public:
    // Builds the window and runs its start-up; the window is not shown yet.
    explicit frmMain(MainWindowServices services = defaultMainWindowServices(),
                     QWidget* parent = nullptr);

    // BoardWindow
    AppState& state() override { return m_state; }
    void init() override;
    void displayAll() override;
    void showLiveCount(std::int32_t count) override;
    QWidget* dialogOwner() override { return this; }
    // Shows a generation counter in lblGen as plain decimal text (the run's too).
    void showGeneration(std::int64_t generation) override;

    // Opens the pattern file at path as Open does once its name is chosen, as one undo step (the
    // command line or a drop names it).
    void openFile(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectFileAndSettingsCommands();
    void createPatternMenu();
    void formLoad();
    void endProgram();

    void layOutWindow();
    void refitToFrame();
    void keepOnScreen();
    QSize availableClientSize(QSize frame) const;
    // One step of the cell size up (+1) or down (-1), as the settings dialog would choose it,
    // about the middle of the view.
    void zoomBy(int step);
    // The same step about the pointer at `globalPosition`, without a message where the board would
    // not fit; no undo step.
    void zoomAtPointer(int step, QPoint globalPosition);
    // Sets a cell size the board fits, keeping the point of the board at viewPosition() in place.
    void zoomKeeping(int areaSize, const std::function<QPoint()>& viewPosition);
    // Rebuilds the window for the cell size and counts the live cells, as the dialog's OK does.
    void setCellSize(int areaSize);
    // The cell size and scroll position that show `cells` whole and as large as the screen allows
    // (nothing for an empty box or during a run); no undo step.
    void showWhole(const CellBox& cells);
    // Scrolls the middle of `cells` to the middle of the view.
    void centreOn(const CellBox& cells);

    void cmdStartClick();
    void cmdStopClick();
    void hscSpeedChange(int value);
    void cmdClearClick();
    void cmdRandomClick();
    void cmdHantenClick();
    bool refusedDuringRun();
    void connectBoardEdits();
    void menuEndClick();
    void menuAboutClick();

    // Undo, redo, single generations, back to the start and the population graph.
    QMenu* menuNamed(const char* name, const QString& title);
    void createEditMenu();
    void createRunMenu();
    void createViewMenu();
    SavedState captureState() const;
    void restoreState(const SavedState& saved);
    HistoryStep goToStep(HistoryStep step);
    void asUndoableStep(const std::function<void()>& command);
    void beginSequence(const SavedState& from, std::int64_t generation);
    void startAsUndoableStep();
    void noteCellChange(int x, int y, Cell from, Cell to);
    void updateHistoryActions();
    void menuUndoClick();
    void menuRedoClick();
    void menuStepClick();
    void menuBackToStartClick();
    void menuGraphClick();
    // 指定の世代へ進む (frmmain_jump.cpp).
    void createJumpCommand(QMenu* runMenu);
    void menuJumpClick();

    // The run's step: 速く, 遅く and what shows the step.
    void createSpeedCommands(QMenu* menu);
    void setRunStep(std::int32_t step);
    // The rule: 実行 → 規則… and the caption that names it.
    void createRuleCommand();
    void menuRuleClick();
    void playRule(const Rule& rule);
    void showCaption();

    // Cut, copy and paste.
    void connectTransferCommands();
    std::optional<CellBox> copyPattern();
    void menuCutClick();
    void menuPasteClick();
    void placePasted(const FloatingPattern& floating);

    // The selection and the commands on it.
    void connectSelectionCommands();
    void updateSelectionActions();
    void menuSelectAllClick();
    // Runs `change` on the selected cells as one undo step and shows the board it leaves.
    void changeSelectedCells(const std::function<void(const CellBox&)>& change);
    // Turns the held pattern, else the selected cells.
    void turnClick(Turn turn);
    void showChangedBoard();

    // RunLoopHost (displayAll and showLiveCount above serve the run too)
    std::uint32_t now() override;
    void handleEvents(std::uint32_t maxWaitMs) override;
    void runningChanged(bool running) override;
    bool endsRunAt(const Grids& grids) override;
    void generationMade(std::int32_t liveCount) override;

    MainWindowServices m_services;
    AppState m_state;
    std::mt19937_64 m_random;
    EventPump m_events;
    bool m_shownBefore = false;
    RepeatStop m_repeatStop;

    QWidget* m_client = nullptr;
    BoardView* m_boardView = nullptr;
    WindowGeometry m_geometry;  // the layout in place
    QSize m_fittedFrame;        // the frame's extent the layout was fitted to
    QGroupBox* m_fraCommand = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QPushButton* m_cmdRandom = nullptr;
    QPushButton* m_cmdHanten = nullptr;
    QLabel* m_lblCount = nullptr;
    QScrollBar* m_hscSpeed = nullptr;
    QLabel* m_lblSpeed = nullptr;
    QLabel* m_lblGen = nullptr;

    QAction* m_menuOpen = nullptr;
    QAction* m_menuSave = nullptr;
    QAction* m_menuEnd = nullptr;
    QAction* m_menuCustom = nullptr;
    QAction* m_menuAbout = nullptr;
    QAction* m_menuStopOnRepeat = nullptr;
    QAction* m_menuPatterns = nullptr;

    EditHistory m_history;
    // The board, its size and generation 0 that the last run or series of single generations
    // started from; none before the first.
    StartState m_startState;
    // The start the board's counter counts from, while the board came from it by generations
    // alone (undo and redo bring back the one of the state they go to); null after an edit.
    StartState m_presentStart;
    // The board changed last by a generation: the next single generation continues that series.
    bool m_stepsContinue = false;
    PopulationHistory m_population;
    PopulationGraph* m_graph = nullptr;
    QAction* m_menuUndo = nullptr;
    QAction* m_menuRedo = nullptr;
    QAction* m_menuCut = nullptr;
    QAction* m_menuCopy = nullptr;
    QAction* m_menuPaste = nullptr;
    QAction* m_menuStep = nullptr;
    QAction* m_menuBackToStart = nullptr;
    QAction* m_menuJump = nullptr;
    QAction* m_menuGraph = nullptr;
    QAction* m_menuZoomIn = nullptr;
    QAction* m_menuZoomOut = nullptr;
    std::int32_t m_runStep = 1;  // generations a run makes between two drawings
    QAction* m_menuFaster = nullptr;
    QAction* m_menuSlower = nullptr;
    QAction* m_menuRunStep = nullptr;
    QAction* m_menuShowWhole = nullptr;
    QAction* m_menuCentre = nullptr;
    QAction* m_menuSelectAll = nullptr;
    QAction* m_menuSelectNone = nullptr;
    QAction* m_menuClearSelection = nullptr;
    QAction* m_menuClearOutside = nullptr;
    QAction* m_menuRandomFill = nullptr;
    QList<QAction*> m_turnActions;  // 左右反転, 上下反転, 時計回りに回転, 反時計回りに回転
    QAction* m_menuRule = nullptr;
};

}  // namespace zellwerk

// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the menus after the original two: 編集 (undo, redo, cut, copy, paste, the selection and
// its commands), 実行 (one generation, back to the
// start, stop on repeat), パターン (the sample patterns) and 表示 (zoom, the whole pattern shown or
// its middle, the population graph, the instruction set the engine runs on).
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "frmmain.h"
#include "generation_kernel.h"
#include "messages.h"
#include "pattern.h"
#include "pattern_commands.h"
#include "sample_patterns.h"

namespace zellwerk {

namespace {

// Builds the window's drop-down menus and connects their commands to frmMain. addCommand gives an
// action its text, object name and shortcuts; menuNamed finds or makes the menu it goes into, so
// that code elsewhere can add lines to the same one. Actions that are enabled or disabled later
// are kept in members, which runningChanged, updateSelectionActions and setRunStep work on. The
// order of calls matters: an action has to exist before the connect function that uses it runs,
// and m_boardView before the edit and view menus are made.
QAction* addCommand(QMenu* menu, const char* name, const QString& text,
                    const QList<QKeySequence>& shortcuts)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(shortcuts);
    return action;
}

}  // namespace

// The menu of the menu bar with that object name, added after the others when there is none yet.
QMenu* frmMain::menuNamed(const char* name, const QString& title)
{
    // QMenuBar::addMenu makes the new menu a direct child of the bar, so the search goes no
    // deeper. When the menu is found, `title` goes unused.
    if (auto* menu = menuBar()->findChild<QMenu*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return menu;
    QMenu* menu = menuBar()->addMenu(title);
    // Without this name the next call for the same menu would not find it and would add a second
    // one.
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void frmMain::createEditMenu()
{
    QMenu* menu = menuNamed("menuEdit", QStringLiteral("編集(&E)"));
    m_menuUndo = addCommand(menu, "menuUndo", QStringLiteral("元に戻す(&U)"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // The first shortcut in the list is the primary one, which the menu shows beside the text; the
    // other works as well.
    m_menuRedo = addCommand(
        menu, "menuRedo", QStringLiteral("やり直し(&R)"),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_menuUndo, &QAction::triggered, this, &frmMain::menuUndoClick);
    connect(m_menuRedo, &QAction::triggered, this, &frmMain::menuRedoClick);
    menu->addSeparator();
    m_menuCut = addCommand(menu, "menuCut", QStringLiteral("切り取り(&T)"),
                           {QKeySequence(Qt::CTRL | Qt::Key_X)});
    m_menuCopy = addCommand(menu, "menuCopy", QStringLiteral("コピー(&C)"),
                            {QKeySequence(Qt::CTRL | Qt::Key_C)});
    m_menuPaste =
        addCommand(menu, "menuPaste", QStringLiteral("貼り付け(&P)"),
                   {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    // Connects cut, copy and paste, so it has to come after those three actions are made.
    connectTransferCommands();
    menu->addSeparator();
    m_menuSelectAll = addCommand(menu, "menuSelectAll", QStringLiteral("全て選択(&A)"),
                                 {QKeySequence(Qt::CTRL | Qt::Key_A)});
    m_menuSelectNone = addCommand(menu, "menuSelectNone", QStringLiteral("選択の解除(&K)"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_K)});
    menu->addSeparator();
    m_menuClearSelection = addCommand(menu, "menuClearSelection", QStringLiteral("消去(&D)"),
                                      {QKeySequence(Qt::Key_Delete)});
    m_menuClearOutside = addCommand(menu, "menuClearOutside", QStringLiteral("外側を消去(&O)"),
                                    {QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    m_menuRandomFill = addCommand(menu, "menuRandomFill", QStringLiteral("乱数で埋める(&F)"), {});
    menu->addSeparator();
    // The order must match the `turns` array in connectSelectionCommands, which pairs the two by
    // index: action 2 here is the clockwise one and gets Turn::clockwise there. Swapping two
    // entries in only one place would make a menu line perform the other's turn.
    m_turnActions = {
        addCommand(menu, "menuFlipLeftRight", QStringLiteral("左右反転"),
                   {QKeySequence(Qt::Key_X)}),
        addCommand(menu, "menuFlipUpDown", QStringLiteral("上下反転"), {QKeySequence(Qt::Key_Y)}),
        addCommand(menu, "menuClockwise", QStringLiteral("時計回りに回転"),
                   {QKeySequence(Qt::Key_Greater)}),
        addCommand(menu, "menuAnticlockwise", QStringLiteral("反時計回りに回転"),
                   {QKeySequence(Qt::Key_Less)}),
    };
    // Comes last because it ends in updateSelectionActions, which sets the enabled state of the
    // selection and turn actions through their pointers; all of them must be set by then.
    connectSelectionCommands();
}

// createRuleCommand asks for the same "menuRun", so the two share one menu whichever runs first;
// the order of the calls decides the order of the lines.
void frmMain::createRunMenu()
{
    QMenu* menu = menuNamed("menuRun", QStringLiteral("実行(&R)"));
    m_menuStep = addCommand(menu, "menuStep", QStringLiteral("1世代進める(&N)"),
                            {QKeySequence(Qt::CTRL | Qt::Key_N)});
    m_menuBackToStart = addCommand(menu, "menuBackToStart", QStringLiteral("開始時に戻す(&B)"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_R)});
    connect(m_menuStep, &QAction::triggered, this, &frmMain::menuStepClick);
    connect(m_menuBackToStart, &QAction::triggered, this, &frmMain::menuBackToStartClick);
    createJumpCommand(menu);
    menu->addSeparator();
    m_menuStopOnRepeat = menu->addAction(QStringLiteral("繰り返しで停止"));
    m_menuStopOnRepeat->setObjectName(QStringLiteral("menuStopOnRepeat"));
    m_menuStopOnRepeat->setCheckable(true);
    // runningChanged leaves this line enabled, and endsRunAt reads the flag afresh at each call,
    // so a change also reaches a run under way. `toggled` reports a change made by code as well as
    // a click, which keeps the flag equal to the check mark.
    connect(m_menuStopOnRepeat, &QAction::toggled, this,
            [this](bool checked) { m_state.stopOnRepeat = checked; });
    menu->addSeparator();
    // Also sets the first run step, which writes the caption from the rule in m_state.grids.
    createSpeedCommands(menu);
}

void frmMain::createViewMenu()
{
    QMenu* menu = menuNamed("menuView", QStringLiteral("表示(&V)"));
    // Both keys need Ctrl: plain Plus and Minus belong to the run step in createSpeedCommands.
    m_menuZoomIn =
        addCommand(menu, "menuZoomIn", QStringLiteral("拡大"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_menuZoomOut = addCommand(menu, "menuZoomOut", QStringLiteral("縮小"),
                               {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(m_menuZoomIn, &QAction::triggered, this,
            [this] { asUndoableStep([this] { zoomBy(1); }); });
    connect(m_menuZoomOut, &QAction::triggered, this,
            [this] { asUndoableStep([this] { zoomBy(-1); }); });
    m_menuShowWhole = addCommand(menu, "menuShowWhole", QStringLiteral("全体を表示(&F)"),
                                 {QKeySequence(Qt::Key_F)});
    m_menuCentre =
        addCommand(menu, "menuCentre", QStringLiteral("中央に移動(&M)"), {QKeySequence(Qt::Key_M)});
    // Shows the selection if there is one, else the box around the live cells. showWhole returns
    // at once for a box without width or height, so an empty board leaves the view as it is. It
    // may change the cell size, but makes no undo step.
    connect(m_menuShowWhole, &QAction::triggered, this,
            [this] { showWhole(m_boardView->selection().value_or(liveCellBox(m_state.grids))); });
    // Goes by the live cells even when there is a selection. Since centreOn only scrolls,
    // runningChanged does not disable this line during a run.
    connect(m_menuCentre, &QAction::triggered, this,
            [this] { centreOn(liveCellBox(m_state.grids)); });
    // The wheel's zoom goes straight to zoomAtPointer, outside asUndoableStep, so turning the
    // wheel does not fill the undo history.
    connect(m_boardView, &BoardView::zoomRequested, this, &frmMain::zoomAtPointer);
    menu->addSeparator();
    m_menuGraph = addCommand(menu, "menuGraph", QStringLiteral("個体数グラフ(&G)"),
                             {QKeySequence(Qt::CTRL | Qt::Key_G)});
    connect(m_menuGraph, &QAction::triggered, this, &frmMain::menuGraphClick);
    menu->addSeparator();
    QAction* engine = addCommand(menu, "menuEngine", QStringLiteral("計算の命令セット(&I)"), {});
    connect(engine, &QAction::triggered, this, [] {
        showMessage(QStringLiteral("世代の計算に使う命令セット: %1")
                        .arg(QLatin1String(kernelInstructionSet())),
                    MessageIcon::Information, QStringLiteral("計算の命令セット"));
    });
}

// Each sample opens as Open opens the file it names.
void frmMain::createPatternMenu()
{
    QMenu* menuPatterns = menuBar()->addMenu(QStringLiteral("パターン(&P)"));
    menuPatterns->setObjectName(QStringLiteral("menuPatterns"));
    // The action that stands for the whole menu in the menu bar; runningChanged disables it, which
    // shuts off all the samples at once.
    m_menuPatterns = menuPatterns->menuAction();
    const std::vector<SamplePattern> samples = samplePatterns();
    if (samples.empty())
        menuPatterns->addAction(QStringLiteral("パターンが見つかりません"))->setEnabled(false);
    for (const SamplePattern& sample : samples) {
        // A single & in a menu text marks the access key and is not shown, so it is doubled: "A&B"
        // is passed as "A&&B" and reads "A&B". The name is copied first because replace changes
        // the string in place.
        QAction* item =
            menuPatterns->addAction(QString(sample.name).replace(u'&', QStringLiteral("&&")));
        // The lambda needs its own copy, as `samples` is gone by the time the line is clicked.
        const QString path = sample.path;
        // onMenuOpen takes a function that supplies the path; this one returns the sample's path
        // at once. The whole opening is one undo step.
        connect(item, &QAction::triggered, this, [this, path] {
            asUndoableStep([this, path] { onMenuOpen(*this, [path](QWidget*) { return path; }); });
        });
    }
}

}  // namespace zellwerk

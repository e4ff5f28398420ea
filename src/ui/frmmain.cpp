// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: construction of the window, start-up, the menu bar and the end of the program. The
// board commands, Start, Open and the settings dialog are each one undo step.
#include "frmmain.h"

#include <cstdio>
#include <cstdlib>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app_info.h"
#include "controls.h"
#include "japanese_fonts.h"
#include "messages.h"
#include "pattern_commands.h"
#include "settings.h"
#include "settings_range.h"
#include "settings_dialog_command.h"
#include "window_layout.h"

namespace zellwerk {

namespace {

// 9 points at 96 dots per inch; the window's layout is fixed in pixels.
constexpr int kWindowPixelSize = 12;

}  // namespace

MainWindowServices defaultMainWindowServices()
{
    // clang-format off
    return {
        [](AppState& state) { loadSettings(state); },
        [](const AppState& state) { saveSettings(state); },
        [] {
            // std::_Exit runs no destructors or atexit handlers and need not flush C streams, so
            // buffered output is written first. A run still handling events further up the call
            // stack is simply cut off.
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        },
    };
    // clang-format on
}

frmMain::frmMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/zellwerk-32.png")));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(japaneseFont(JapaneseFontKind::Proportional, kWindowPixelSize));
    // The window takes the size of its contents and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // A pattern file dropped on the window opens (frmmain_transfer.cpp).
    setAcceptDrops(true);

    createControls();
    createMenus();
    formLoad();
}

void frmMain::createControls()
{
    m_client = new QWidget(this);
    m_client->setFixedSize(designRect(0, 0, 7095, 5220).size());
    setCentralWidget(m_client);

    m_boardView = new BoardView(m_state, m_client);
    connectBoardEdits();

    m_fraCommand = new QGroupBox(m_client);
    m_fraCommand->setObjectName(QStringLiteral("fraCommand"));
    m_fraCommand->setGeometry(kFraCommandRect);

    m_cmdStart = makeButton(m_fraCommand, "cmdStart", QStringLiteral("スタート"), kCmdStartRect);
    m_cmdStop = makeButton(m_fraCommand, "cmdStop", QStringLiteral("ストップ"), kCmdStopRect);
    m_cmdClear = makeButton(m_fraCommand, "cmdClear", QStringLiteral("クリア"), kCmdClearRect);
    m_cmdRandom = makeButton(m_fraCommand, "cmdRandom", QStringLiteral("ランダム"), kCmdRandomRect);
    m_cmdHanten = makeButton(m_fraCommand, "cmdHanten", QStringLiteral("反転"), kCmdHantenRect);
    connect(m_cmdStart, &QPushButton::clicked, this, &frmMain::startAsUndoableStep);
    connect(m_cmdStop, &QPushButton::clicked, this, &frmMain::cmdStopClick);
    connect(m_cmdClear, &QPushButton::clicked, this,
            [this] { asUndoableStep([this] { cmdClearClick(); }); });
    connect(m_cmdRandom, &QPushButton::clicked, this,
            [this] { asUndoableStep([this] { cmdRandomClick(); }); });
    connect(m_cmdHanten, &QPushButton::clicked, this,
            [this] { asUndoableStep([this] { cmdHantenClick(); }); });

    m_lblCount = makeNumberLabel(m_fraCommand, "lblCount", QStringLiteral("0000000"), kLblCountRect,
                                 JapaneseFontKind::Monospaced);

    m_hscSpeed = new QScrollBar(Qt::Horizontal, m_fraCommand);
    m_hscSpeed->setObjectName(QStringLiteral("hscSpeed"));
    m_hscSpeed->setGeometry(kHscSpeedRect);
    m_hscSpeed->setRange(kMinWaitMs, kMaxWaitMs);
    m_hscSpeed->setPageStep(100);
    m_hscSpeed->setSingleStep(1);
    // Change and Scroll: the value once changed, and the thumb while it is dragged.
    connect(m_hscSpeed, &QScrollBar::valueChanged, this, &frmMain::hscSpeedChange);
    connect(m_hscSpeed, &QScrollBar::sliderMoved, this, &frmMain::hscSpeedChange);

    m_lblSpeed = makeNumberLabel(m_fraCommand, "lblSpeed", QStringLiteral("0000"), kLblSpeedRect,
                                 JapaneseFontKind::Proportional);
    m_lblSpeed->setAutoFillBackground(true);

    m_lblGen = makeNumberLabel(m_fraCommand, "lblGen", QStringLiteral("000000"), kLblGenRect,
                               JapaneseFontKind::Monospaced);
    QPalette genPalette = m_lblGen->palette();
    genPalette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_lblGen->setPalette(genPalette);
}

void frmMain::createMenus()
{
    QMenu* menuFile = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    m_menuOpen = menuFile->addAction(QStringLiteral("開く(&O)"));
    m_menuOpen->setObjectName(QStringLiteral("menuOpen"));
    m_menuOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_menuSave = menuFile->addAction(QStringLiteral("保存(&S)"));
    m_menuSave->setObjectName(QStringLiteral("menuSave"));
    m_menuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuFile->addSeparator()->setObjectName(QStringLiteral("menuBar02"));
    m_menuEnd = menuFile->addAction(QStringLiteral("終了(&Q)"));
    m_menuEnd->setObjectName(QStringLiteral("menuEnd"));
    m_menuEnd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // "(O)" is plain text here: this menu has no access key.
    QMenu* menuOther = menuBar()->addMenu(QStringLiteral("その他(O)"));
    menuOther->setObjectName(QStringLiteral("menuOther"));
    m_menuCustom = menuOther->addAction(QStringLiteral("設定(&C)"));
    m_menuCustom->setObjectName(QStringLiteral("menuCustom"));
    menuOther->addSeparator()->setObjectName(QStringLiteral("menuBar01"));
    m_menuAbout = menuOther->addAction(QStringLiteral("バージョン情報(&A)"));
    m_menuAbout->setObjectName(QStringLiteral("menuAbout"));

    connect(m_menuEnd, &QAction::triggered, this, &frmMain::menuEndClick);
    connect(m_menuAbout, &QAction::triggered, this, &frmMain::menuAboutClick);
    connectFileAndSettingsCommands();

    createEditMenu();
    createRunMenu();
    createRuleCommand();
    createPatternMenu();
    createViewMenu();
    updateHistoryActions();
}

// Open and Save of the pattern files and the settings dialog act on this window.
void frmMain::connectFileAndSettingsCommands()
{
    // asUndoableStep receives the whole command as a function, so it can act both before and after
    // it. Save is connected without it.
    connect(m_menuOpen, &QAction::triggered, this,
            [this] { asUndoableStep([this] { onMenuOpen(*this); }); });
    connect(m_menuSave, &QAction::triggered, this, [this] { onMenuSave(*this); });
    connect(m_menuCustom, &QAction::triggered, this,
            [this] { asUndoableStep([this] { onMenuCustom(*this); }); });
}

void frmMain::formLoad()
{
    // m_state holds the built-in defaults (app_state.h) until the settings are read.
    m_services.loadSettings(m_state);
    // What the file gave is in range already; the same rule keeps any other source's values
    // within what the slider and the layout take.
    bringIntoRange(m_state);
    m_menuStopOnRepeat->setChecked(m_state.stopOnRepeat);

    m_hscSpeed->setValue(m_state.waitMs);
    m_lblSpeed->setText(QString::number(m_state.waitMs));
    showGeneration(m_state.generation);
    showLiveCount(m_state.liveCount);
    showCaption();
    m_state.grids.create(m_state.boardMax);
    init();
}

void frmMain::showEvent(QShowEvent* event)
{
    // Only the first showing places the window; hidden and shown again, it stays where the user
    // left it.
    if (!m_shownBefore) {
        m_shownBefore = true;
        // Done before the centring, which reads the frame's size.
        refitToFrame();
        if (const QScreen* shownOn = screen()) {
            // Centred; a window larger than the screen keeps its menu bar on it.
            const QRect available = shownOn->availableGeometry();
            // frameGeometry includes the title bar and borders, and move() places that same outer
            // corner. A frame 1000 high on an available height of 800 starting at 0 would centre
            // at top -100; the clamp below makes it 0 and lets the bottom run off instead.
            QRect frame = frameGeometry();
            frame.moveCenter(available.center());
            move(frame.left() < available.left() ? available.left() : frame.left(),
                 frame.top() < available.top() ? available.top() : frame.top());
        }
    }
    QMainWindow::showEvent(event);
}

// The move() in showEvent can lead here as well, so refitToFrame may run several times for one
// placement and must bear repetition.
void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    refitToFrame();
}

void frmMain::openFile(const QString& path)
{
    asUndoableStep([this, path] { onOpenFile(*this, path); });
}

void frmMain::menuEndClick() { endProgram(); }

void frmMain::menuAboutClick()
{
    showMessage(aboutText(), MessageIcon::Information, QStringLiteral("バージョン情報"));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Saved first, because endProgram normally does not return. The accept below is reached only
    // with a service that does return, as in the tests.
    m_services.saveSettings(m_state);
    endProgram();
    event->accept();
}

// The End menu item and closeEvent both leave through here, so replacing the one service function
// covers both.
void frmMain::endProgram() { m_services.endProgram(); }

}  // namespace zellwerk

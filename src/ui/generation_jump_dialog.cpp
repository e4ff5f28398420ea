// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation_jump_dialog.h"

#include <chrono>
#include <new>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "japanese_fonts.h"
#include "jump_target.h"
#include "kept_board.h"
#include "messages.h"
#include "numbers.h"

namespace zellwerk {

namespace {

// Asks for a generation and takes the board there in short slices on the window's own thread, so
// that the progress is drawn and Cancel answers meanwhile. OK reads the target, makes the workers
// and the jump and starts a timer; each timeout runs makeSlice until the jump has ended. m_jump
// holds a value just while a jump is under way, and the other methods go by that. The jump works
// on the caller's own board, so stopping early does not bring the old one back: endJump reports
// the generation reached as the outcome, which frmMain reads after exec.
constexpr int kFontPixels = 12;
// The bar counts in thousandths of the way, whatever the number of generations.
constexpr int kProgressSteps = 1000;
// How long one slice of generations may take before the events are handled again.
constexpr std::chrono::milliseconds kSlice{20};

QString decimal(std::int64_t value) { return QString::fromStdString(decimalText(value)); }

}  // namespace

GenerationJumpDialog::GenerationJumpDialog(Grids& grids, std::int64_t present, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_grids(grids), m_present(present)
{
    setObjectName(QStringLiteral("frmJump"));
    setWindowTitle(QStringLiteral("指定の世代へ進む"));
    setFont(japaneseFont(JapaneseFontKind::Proportional, kFontPixels));
    auto* layout = new QVBoxLayout(this);
    auto* prompt =
        new QLabel(QStringLiteral("進む先の世代（%1 まで）:").arg(decimal(kMaxJumpGeneration)));
    layout->addWidget(prompt);
    m_txtGeneration = new QLineEdit(this);
    m_txtGeneration->setObjectName(QStringLiteral("txtGeneration"));
    // Proposes the next generation, 42 when the board is at 41; at or above the greatest allowed
    // one there is no next to offer, so the present one is shown.
    m_txtGeneration->setText(decimal(present < kMaxJumpGeneration ? present + 1 : present));
    m_txtGeneration->selectAll();
    prompt->setBuddy(m_txtGeneration);
    layout->addWidget(m_txtGeneration);
    m_prgJump = new QProgressBar(this);
    m_prgJump->setObjectName(QStringLiteral("prgJump"));
    m_prgJump->setRange(0, kProgressSteps);
    m_prgJump->setValue(0);
    layout->addWidget(m_prgJump);
    m_lblProgress = new QLabel(QStringLiteral("今の世代 %1").arg(decimal(present)), this);
    m_lblProgress->setObjectName(QStringLiteral("lblJumpProgress"));
    layout->addWidget(m_lblProgress);
    auto* buttons = new QDialogButtonBox(this);
    m_cmdOk = buttons->addButton(QStringLiteral("ＯＫ"), QDialogButtonBox::AcceptRole);
    m_cmdOk->setObjectName(QStringLiteral("cmdJumpOk"));
    m_cmdOk->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdJumpCancel"));
    layout->addWidget(buttons);
    // The click goes to cmdJumpOkClick and not to accept, since the dialog has to stay open while
    // the jump runs.
    connect(m_cmdOk, &QPushButton::clicked, this, &GenerationJumpDialog::cmdJumpOkClick);
    connect(cancel, &QPushButton::clicked, this, &GenerationJumpDialog::reject);
    // With interval 0 the timer fires again as soon as the waiting events are handled, so the
    // slices follow one another without a pause but still let clicks and repaints through.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &GenerationJumpDialog::makeSlice);
}

GenerationJumpDialog::~GenerationJumpDialog() = default;

void GenerationJumpDialog::cmdJumpOkClick()
{
    if (m_jump)
        return;
    const JumpTarget target = readJumpTarget(m_txtGeneration->text(), m_present);
    if (!target.generation) {
        showMessage(target.error, MessageIcon::Exclamation, windowTitle());
        m_txtGeneration->setFocus();
        m_txtGeneration->selectAll();
        return;
    }
    // Neither is enabled again: from here on the dialog only runs the jump and closes.
    m_txtGeneration->setEnabled(false);
    m_cmdOk->setEnabled(false);
    try {
        // The jump is given a reference to the workers, so they are made first.
        m_workers.emplace(generationThreads(0, m_grids.side()));
        m_jump.emplace(m_grids, m_present, *target.generation, *m_workers, true, temporaryFolder());
    } catch (const std::bad_alloc&) {
        m_jump.reset();
        showMessage(QStringLiteral("メモリが足りないため、指定の世代へ進めませんでした。"),
                    MessageIcon::Exclamation, windowTitle());
        QDialog::reject();
        return;
    }
    m_slices.start();
}

void GenerationJumpDialog::makeSlice()
{
    const auto deadline = std::chrono::steady_clock::now() + kSlice;
    try {
        // The function tells advance whether it may go on; it answers false once the 20 ms of this
        // slice are over.
        m_jump->advance([&] { return std::chrono::steady_clock::now() < deadline; });
    } catch (const std::bad_alloc&) {
        showMessage(QStringLiteral("メモリが足りないため、世代 %1 で止めました。")
                        .arg(decimal(m_jump->generation())),
                    MessageIcon::Exclamation, windowTitle());
        endJump();
        return;
    }
    if (m_jump->ended())
        endJump();
    else
        showProgress();
}

void GenerationJumpDialog::showProgress()
{
    const std::int64_t from = m_present;
    // Converted to double before dividing, as whole numbers would give 0 until the end. From 100
    // to 300, at generation 150, this is 50 / 200 = 0.25, and the bar stands at 250.
    const double done = double(m_jump->generation() - from) / double(m_jump->target() - from);
    m_prgJump->setValue(int(done * kProgressSteps));
    m_lblProgress->setText(QStringLiteral("世代 %1").arg(decimal(m_jump->generation())));
}

// The board keeps the generation reached; the dialog is accepted when that is a later one.
void GenerationJumpDialog::endJump()
{
    // Stopped first, because makeSlice uses m_jump without checking it and must not run once it is
    // reset.
    m_slices.stop();
    const bool wentOn = m_jump->generation() > m_present;
    // Copied out before the reset below destroys the jump. If no generation was made the outcome
    // stays empty, and frmMain records no undo step.
    if (wentOn)
        m_outcome = JumpOutcome{m_jump->generation(), m_jump->liveCount()};
    // The jump goes before the workers it refers to.
    m_jump.reset();
    m_workers.reset();
    if (wentOn)
        accept();
    else
        QDialog::reject();
}

// Cancel, Escape and the window's close button all arrive here. During a jump this does not
// discard the work: cancelled at 150 on the way from 100 to 300, the dialog is accepted with 150,
// so that the counter in frmMain matches the board.
void GenerationJumpDialog::reject()
{
    if (m_jump)
        endJump();
    else
        QDialog::reject();
}

}  // namespace zellwerk

// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the run of generations (Start, Stop, the speed slider) and what the run loop needs.
#include <memory>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "band_workers.h"
#include "frmmain.h"
#include "messages.h"
#include "numbers.h"

namespace zellwerk {

void frmMain::cmdStartClick()
{
    m_repeatStop.start(m_state.grids, m_state.stopOnRepeat);
    const std::unique_ptr<BandWorkers> workers = generationWorkers(m_state.grids.side());
    runLoop(RunLoopState{m_state.grids, m_state.running, m_state.waitMs, m_state.liveCount,
                         m_state.generation, &m_runStep, workers.get()},
            *this);
    m_repeatStop.end();
    if (const QString found = m_repeatStop.message(); !found.isEmpty())
        showMessage(found, MessageIcon::Information);
}

void frmMain::cmdStopClick() { m_state.running = false; }

void frmMain::hscSpeedChange(int value)
{
    m_state.waitMs = static_cast<std::int16_t>(value);
    m_lblSpeed->setText(QString::number(value));
    m_lblSpeed->repaint();
}

std::uint32_t frmMain::now() { return EventPump::now(); }

void frmMain::handleEvents(std::uint32_t maxWaitMs) { m_events.handleEvents(maxWaitMs); }

// A run locks what would change the board or the settings under it, and unlocks Stop.
void frmMain::runningChanged(bool running)
{
    m_cmdStart->setEnabled(!running);
    m_cmdStop->setEnabled(running);
    m_cmdClear->setEnabled(!running);
    m_cmdRandom->setEnabled(!running);
    m_cmdHanten->setEnabled(!running);
    m_menuCustom->setEnabled(!running);
    m_menuRule->setEnabled(!running);
    m_menuOpen->setEnabled(!running);
    m_menuSave->setEnabled(!running);
    m_menuPatterns->setEnabled(!running);
    m_menuCut->setEnabled(!running);
    m_menuPaste->setEnabled(!running);
    if (running)
        m_boardView->dropHeldPattern();
    updateHistoryActions();
    updateSelectionActions();
    m_menuZoomIn->setEnabled(!running);
    m_menuZoomOut->setEnabled(!running);
    m_menuShowWhole->setEnabled(!running);
}

// With 繰り返しで停止 checked, a run also ends at the first board that repeats an earlier one.
bool frmMain::endsRunAt(const Grids& grids)
{
    return m_repeatStop.repeats(grids, m_state.stopOnRepeat);
}

void frmMain::showGeneration(std::int64_t generation)
{
    m_lblGen->setText(QString::fromStdString(decimalText(generation)));
}

}  // namespace zellwerk

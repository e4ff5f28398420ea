#include "dialog_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>

namespace zellwerk::test {

FakeBoardWindow::FakeBoardWindow()
{
    m_owner.setGeometry(150, 100, 494, 400);
    m_state.grids.create(m_state.boardMax);
}

void FakeBoardWindow::init()
{
    ++m_initCalls;
    m_state.grids.resizeBoard(m_state.boardMax);
    m_liveSwatch = QColor(m_state.areaR, m_state.areaG, m_state.areaB);
    // Each init therefore raises m_displayAllCalls as well.
    displayAll();
}

void FakeBoardWindow::setBoardMax(std::int16_t boardMax)
{
    m_state.boardMax = boardMax;
    m_state.grids.create(boardMax);
}

void typeText(QLineEdit* edit, const QString& text)
{
    // An empty text counts as ASCII, so it sends no keys.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

}  // namespace zellwerk::test

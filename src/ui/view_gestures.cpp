// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_gestures.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace zellwerk {

namespace {

constexpr int kWheelNotch = 120;  // eighths of a degree

}  // namespace

ViewGestures::ViewGestures(QWidget* surface, View view) : QObject(surface), m_view(std::move(view))
{
    surface->installEventFilter(this);
}

bool ViewGestures::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return mouseEvent(static_cast<const QMouseEvent&>(*event));
    case QEvent::Wheel:
        return wheelEvent(static_cast<QWheelEvent&>(*event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

// While a pan goes on, every button and movement belongs to it. A movement without the left button
// ends a pan whose release went elsewhere (the window lost the mouse).
bool ViewGestures::mouseEvent(const QMouseEvent& event)
{
    const QPoint global = event.globalPosition().toPoint();
    if (m_pan && event.type() == QEvent::MouseMove && !(event.buttons() & Qt::LeftButton))
        m_pan.reset();
    if (!m_pan) {
        if (event.type() != QEvent::MouseButtonPress || event.button() != Qt::LeftButton ||
            !(event.modifiers() & Qt::ControlModifier) || !m_view.scrolls())
            return false;
        m_pan = Pan{global, m_view.scrollPosition()};
        return true;
    }
    if (event.type() == QEvent::MouseMove)
        m_view.scrollTo(m_pan->scrolledAt - (global - m_pan->pressedAt));
    else if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton)
        m_pan.reset();
    return true;
}

// Turns of a wheel with finer steps add up to a notch; a turn back starts afresh.
bool ViewGestures::wheelEvent(QWheelEvent& event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return m_view.scrollByWheel(event);
    const int turn = event.angleDelta().y();
    if (turn != 0 && (turn > 0) != (m_wheelTurn > 0))
        m_wheelTurn = 0;
    m_wheelTurn += turn;
    const QPoint global = event.globalPosition().toPoint();
    while (m_wheelTurn >= kWheelNotch || m_wheelTurn <= -kWheelNotch) {
        const int step = m_wheelTurn > 0 ? 1 : -1;
        m_wheelTurn -= step * kWheelNotch;
        emit zoomRequested(step, global);
    }
    return true;
}

}  // namespace zellwerk

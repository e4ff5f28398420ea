// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ViewGestures: the mouse gestures on the board surface that move the view instead of editing
// cells. On a board that scrolls, a drag with the left button pressed together with Ctrl pans the
// view (the board follows the pointer) until that button is let go (on a board shown whole, Ctrl
// changes nothing: the button edits); the wheel turned with Ctrl asks for a zoom about the
// pointer, one step per notch. It filters the surface's events, so the surface never sees them.

#include <functional>
#include <optional>

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace zellwerk {

class ViewGestures : public QObject {
    Q_OBJECT
public:
    // The view as the gestures see it: whether it scrolls, the surface's pixel at its top-left,
    // read and moved, and a wheel event that scrolls it (false when the view does not scroll).
    struct View {
        std::function<bool()> scrolls;
        std::function<QPoint()> scrollPosition;
        std::function<void(QPoint)> scrollTo;
        std::function<bool(QWheelEvent&)> scrollByWheel;
    };

    // Watches `surface`.
    ViewGestures(QWidget* surface, View view);

signals:
    // One step up (+1, the wheel turned away from the user) or down (-1) with the pointer at
    // `globalPosition`.
    void zoomRequested(int step, QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(const QMouseEvent& event);
    bool wheelEvent(QWheelEvent& event);

    struct Pan {
        QPoint pressedAt;  // global
        QPoint scrolledAt;
    };
    View m_view;
    std::optional<Pan> m_pan;
    int m_wheelTurn = 0;  // eighths of a degree not yet taken as a step
};

}  // namespace zellwerk

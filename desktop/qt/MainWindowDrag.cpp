// Moving the borderless window: a left press anywhere on it and a drag, snapping to the screen's
// edges unless Ctrl or Shift is held.
#include "desktop/qt/MainWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Any button other than left and right, such as a side button, counts as Middle.
MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

// Only Shift, Alt and Ctrl are carried over, in that order; other modifiers, such as the keypad
// flag, are dropped.
ShiftState ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return ShiftState{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
                       modifiers.testFlag(Qt::ControlModifier)};
}

} // namespace

void MainWindow::AddDragSurface(QWidget* surface)
{
    DragSurfaces.push_back(surface);
    surface->installEventFilter(this);
}

// Positions here are relative to the surface, not to the window. They still agree within one drag,
// because Qt sends the moves and the release to the widget that took the press.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (std::find(DragSurfaces.begin(), DragSurfaces.end(), watched) == DragSurfaces.end())
        return QWidget::eventFilter(watched, event);
    // Taken here, so that the press does not travel on to the window beneath with other
    // coordinates, and a double-click on the panel or a label does not minimise.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click in place of the second press, so it has to count as a press, or a
    // drag begun with it would go unreported.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        FormMouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        FormMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        FormMouseUp();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(event->position().toPoint());
}

void MainWindow::mouseReleaseEvent(QMouseEvent*)
{
    FormMouseUp();
}

// The second press arrives only as this event, so it is reported as a press before the window is
// minimised.
void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
    FormDblClick();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->modifiers());
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    FormKeyUp(event->modifiers());
}

// Connected to the gauge grid's signal. The grid covers the window from 0,0, so its positions are
// window positions and need no conversion.
void MainWindow::md(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
}

void MainWindow::mm(QMouseEvent* event)
{
    FormMouseMove(event->position().toPoint());
}

void MainWindow::mu(QMouseEvent*)
{
    FormMouseUp();
}

// The leading :: reaches the free function; without it the member of the same name would hide it.
void MainWindow::FormMouseDown(Qt::MouseButton button, QPoint local)
{
    ::FormMouseDown(Drag, ButtonOf(button), local.x(), local.y());
}

// The position is relative to the window where it stands now, so the current frame goes along with
// it. An empty result leaves the window in place.
void MainWindow::FormMouseMove(QPoint local)
{
    const QSize screen = Services.ScreenSize();
    const auto position = ::FormMouseMove(Drag, local.x(), local.y(),
                                          WindowRect{x(), y(), width(), height()},
                                          ScreenSize{screen.width(), screen.height()});
    if (position) move(position->Left, position->Top);
}

void MainWindow::FormMouseUp()
{
    ::FormMouseUp(Drag);
}

// Passed on as keys change, so Drag learns of Ctrl or Shift without waiting for a mouse move.
void MainWindow::FormKeyDown(Qt::KeyboardModifiers modifiers)
{
    ::FormKeyDown(Drag, ShiftOf(modifiers));
}

void MainWindow::FormKeyUp(Qt::KeyboardModifiers modifiers)
{
    ::FormKeyUp(Drag, ShiftOf(modifiers));
}

void MainWindow::FormDblClick()
{
    showMinimized();
}

// Moving the borderless window: a left press anywhere on it and a drag, snapping to the screen's
// edges unless Ctrl or Shift is held.
#include "app/ui/Unit1.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Buttons other than left and right, the side buttons included, all count as Middle.
TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    default: return TMouseButton::Middle;
    }
}

// The values are given by position, in the order Shift, Alt, Ctrl; swapping two would compile
// unnoticed.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return TShiftState{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
                       modifiers.testFlag(Qt::ControlModifier)};
}

} // namespace

// Both steps are needed: the filter brings the surface's events here, and eventFilter passes on
// those of any object not in DragSurfaces.
void TForm1::AddDragSurface(QWidget* surface)
{
    DragSurfaces.push_back(surface);
    surface->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (std::find(DragSurfaces.begin(), DragSurfaces.end(), watched) == DragSurfaces.end())
        return QWidget::eventFilter(watched, event);
    // Taken here, so that the press does not travel on to the window beneath with other
    // coordinates, and a double-click on the panel or a label does not minimise.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double-click in place of the second press, so it is handled as a press; otherwise
    // a drag could not start from the second click.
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
    // Painting, key and other events still reach the surface.
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(event->position().toPoint());
}

void TForm1::mouseReleaseEvent(QMouseEvent*)
{
    FormMouseUp();
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press comes first, as this event replaces the second mousePressEvent.
    FormMouseDown(event->button(), event->position().toPoint());
    FormDblClick();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->modifiers());
}

// Qt reports the modifiers as they stand after the event, so letting go of Ctrl arrives here
// without Ctrl.
void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    FormKeyUp(event->modifiers());
}

void TForm1::md(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
}

void TForm1::mm(QMouseEvent* event)
{
    FormMouseMove(event->position().toPoint());
}

void TForm1::mu(QMouseEvent*)
{
    FormMouseUp();
}

// The leading :: in these forwarding methods selects the free function; without it the name would
// find the member itself.
void TForm1::FormMouseDown(Qt::MouseButton button, QPoint local)
{
    ::FormMouseDown(Drag, ButtonOf(button), local.x(), local.y());
}

void TForm1::FormMouseMove(QPoint local)
{
    // Asked for on every move instead of being stored when the drag starts.
    const QSize screen = Services.ScreenSize();
    const auto position = ::FormMouseMove(Drag, local.x(), local.y(),
                                          TWindowRect{x(), y(), width(), height()},
                                          TScreenSize{screen.width(), screen.height()});
    // x(), y() and move() all refer to the window's top left corner, so the result needs no
    // conversion. Without a position the window stays where it is.
    if (position) move(position->Left, position->Top);
}

void TForm1::FormMouseUp()
{
    ::FormMouseUp(Drag);
}

void TForm1::FormKeyDown(Qt::KeyboardModifiers modifiers)
{
    ::FormKeyDown(Drag, ShiftOf(modifiers));
}

void TForm1::FormKeyUp(Qt::KeyboardModifiers modifiers)
{
    ::FormKeyUp(Drag, ShiftOf(modifiers));
}

void TForm1::FormDblClick()
{
    showMinimized();
}

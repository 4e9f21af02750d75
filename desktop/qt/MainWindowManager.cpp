// The main window and its window manager: a size it cannot change, so that a tiling manager
// floats the window; the place asked for, kept when the manager shifts the window as it maps it;
// and a Minimize the manager does not carry out, taken back.
#include "desktop/qt/MainWindow.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "linux/IconicState.h"
#include "linux/WindowPlace.h"

namespace {

// How long a window manager has to iconify the window after a Minimize before the window, still
// on show, is taken as shown.
constexpr int MinimizeAnswerMs = 1000;

// The toolkit's connection to the X server; null on any other platform.
xcb_connection_t* XConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

void MainWindow::SetFixedWindowSize(int width, int height)
{
    // The smallest and largest sizes are the size itself, and the window manager is told so: a
    // tiling one (i3, dwm, awesome, xmonad) then floats the window at its size instead of
    // stretching it over the screen, and a stacking one offers no resizing.
    setFixedSize(width, height);
}

void MainWindow::MoveWindow(int left, int top)
{
    move(left, top);
    if (mapping_) placeAsked_ = QPoint(left, top);
}

void MainWindow::KeepPlaceThroughMapping()
{
    QWindow* platformWindow = windowHandle();
    if (!mapping_ || !platformWindow || !platformWindow->isExposed()) return;
    mapping_ = false;
    // Only on X11 does a window manager frame the window; elsewhere the place is the one asked.
    xcb_connection_t* connection = XConnection();
    if (!connection) return;
    // Read from the server: the window manager's own notice of the move may come after this.
    const auto window = static_cast<std::uint32_t>(platformWindow->winId());
    const std::optional<ScreenPlace> at = WindowPlaceOnScreen(connection, window);
    if (at && (at->Left != placeAsked_.x() || at->Top != placeAsked_.y()))
        RequestWindowPlace(connection, window, ScreenPlace{placeAsked_.x(), placeAsked_.y()});
}

void MainWindow::MinimizeWindow()
{
    showMinimized();
    // A window manager without a minimised state (i3), or none at all, leaves the window on
    // show; taken as minimised, its gauges would stand still there.
    QTimer::singleShot(MinimizeAnswerMs, this, [this] { TakeBackUnansweredMinimize(); });
}

void MainWindow::TakeBackUnansweredMinimize()
{
    const QWindow* platformWindow = windowHandle();
    xcb_connection_t* connection = XConnection();
    if (!isMinimized() || !platformWindow || !connection) return;
    if (WindowIsIconic(connection, static_cast<std::uint32_t>(platformWindow->winId()))) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

// The program: the path it takes (a native Wayland client, or X11), then on X11 one copy per user,
// the main window with its start-up, the hidden About window, and the message loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>
#include <QString>

#include "app/Product.h"
#include "behaviour/SingleInstance.h"
#include "desktop/qt/MainWindow.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/NativeWaylandStart.h"
#include "desktop/qt/about/AboutWindow.h"
#include "linux/CloseSignals.h"
#include "linux/InstanceGuard.h"
#include "linux/LaunchChannel.h"
#include "linux/LinuxPorts.h"
#include "linux/StartChecks.h"

int main(int argc, char** argv)
{
    // --help, --version, a wrong argument and nothing to show the gadget on end the program here.
    ProgramStart start = CheckProgramStart(argc, argv);
    if (start.EndStatus) return *start.EndStatus;
    if (start.Path == PlatformPath::NativeWayland) return StartNativeWayland(argc, argv, start.Wayland.release());

    // Sizes and positions are device pixels, and the window places and snaps itself, which an
    // X11 window may (a Wayland session without layer-shell runs it through XWayland). Both must
    // be set before the application object exists. The gadget draws itself at the desktop's own
    // scale (Xft.dpi), so a scale set for Qt alone would draw part of it twice over: it is left
    // out as a whole.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* toolkitScale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(toolkitScale);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    // Held for the life of the process; the kernel releases it when the process ends.
    static InstanceGuard guard(InstanceLockPath());
    const std::string launchSocket = LaunchSocketPath(guard.LockPath());
    const LaunchPorts launch{[] { return guard.Acquire(); },
        [&launchSocket] { return AskRunningCopyToComeForward(launchSocket); }, [] { QApplication::beep(); }};
    if (const std::optional<int> status = ClaimOrHandOver(launch)) return *status;
    const QString title = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The menu's Minimize and Exit end or hide the gadget; closing the About window must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The taskbar, the window switcher and the window manager show the emblem for every window.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(KeyOutBottomLeftColour(AboutEmblem()))));

    MainWindow mainWindow(LinuxSystemPorts(), QtDesktopServices());
    AboutWindow aboutWindow;
    mainWindow.SetAboutWindow(&aboutWindow);
    LaunchListener launches(launchSocket);
    if (launches.Active()) {
        auto* notifier = new QSocketNotifier(launches.Descriptor(), QSocketNotifier::Read, &mainWindow);
        QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&launches, &mainWindow] {
            if (launches.AcceptRequest()) mainWindow.AnotherCopyStarted();
        });
    }
    if (mainWindow.Start() != StartOutcome::Ending) {
        static CloseSignals closeSignals([&mainWindow] { mainWindow.RequestClose(CloseReason::Signal); });
        return app.exec();
    }
    return app.exec();
}

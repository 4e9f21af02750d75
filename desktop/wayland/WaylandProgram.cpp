// The program on the native Wayland path: one copy per user, the main window as a layer surface on
// the gadget's own connection, and Qt's event loop watching that connection.
#include "desktop/wayland/WaylandProgram.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSocketNotifier>

#include <wayland-client.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/Product.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/ProgramInstance.h"
#include "desktop/wayland/WaylandAboutWindow.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/CloseSignals.h"
#include "linux/LinuxPorts.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

int EndWithReason(const std::string& reason)
{
    std::fprintf(stderr, "%s\n", LogLine(reason).c_str());
    return 1;
}

// The connection's events are read whenever they come, and what the program asked is sent before
// the loop sleeps, so no request waits for the next event to leave.
void WatchConnection(WaylandConnection& connection, QObject* owner)
{
    auto* notifier = new QSocketNotifier(connection.Descriptor(), QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [&connection, notifier] {
        if (connection.Dispatch()) return;
        notifier->setEnabled(false);
        std::fprintf(stderr, "%s\n", LogLine("the Wayland compositor went away: " + connection.Error()).c_str());
        QCoreApplication::exit(1);
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, owner,
        [&connection] { connection.Flush(); });
}

}  // namespace

int RunNativeWayland(int argc, char** argv, wl_display* display)
{
    // Qt makes no window of the gadget's here, only error dialogs: on its own Wayland platform
    // where the plugin is installed, else off the screen.
    PrepareToolkit("wayland;offscreen");
    QApplication app(argc, argv);
    if (const std::optional<int> status = ClaimProgramInstance()) {
        wl_display_disconnect(display);
        return *status;
    }
    NameApplication();

    std::unique_ptr<WaylandConnection> connection;
    try {
        connection = std::make_unique<WaylandConnection>(display);
    } catch (const std::exception& error) {
        return EndWithReason(error.what());
    }
    if (connection->ReadyOutputs().empty()) return EndWithReason("the Wayland compositor has no output to show on");

    WaylandMainWindow mainWindow(*connection, LinuxSystemPorts(), QtDesktopServices());
    WaylandAboutWindow aboutWindow(*connection, QtDesktopServices(), [&mainWindow] { return mainWindow.ShownOn(); });
    mainWindow.SetAboutWindow(&aboutWindow);
    WatchConnection(*connection, &mainWindow);
    ListenForLaunches(&mainWindow, [&mainWindow] { mainWindow.AnotherCopyStarted(); });
    if (mainWindow.Start() != StartOutcome::Ending) {
        static CloseSignals closeSignals([&mainWindow] { mainWindow.RequestClose(CloseReason::Signal); });
        return app.exec();
    }
    return app.exec();
}

// The Wayland main window, fed by the scripted processor, with the compositor's time read from the
// process at the other end of the socket.
#include "bench/WaylandCase.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <wayland-client.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/ProcessMeter.h"
#include "bench/ScriptedPorts.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

// The compositor is whoever holds the other end of the connection's socket: found so, it cannot be
// another compositor's process of the same name.
pid_t PeerOf(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return 0;
    return peer.pid;
}

}  // namespace

DisplayResult RunWaylandDisplayCase(const DisplayCase& which, double warmupSeconds, double measuredSeconds)
{
    if (which.Minimised || which.Scale != 1.0)
        throw std::invalid_argument("the Wayland case runs shown, at the output's own scale 1");
    wl_display* display = wl_display_connect(nullptr);
    if (!display) throw std::runtime_error("no Wayland compositor to connect to (WAYLAND_DISPLAY)");
    const pid_t compositor = PeerOf(wl_display_get_fd(display));
    WaylandConnection connection(display);  // throws without a layer shell
    if (connection.ReadyOutputs().empty()) throw std::runtime_error("the Wayland compositor has no output");

    QTemporaryDir documents;
    if (!documents.isValid()) throw std::runtime_error("no temporary folder for the settings");
    WaylandMainWindow window(connection, ScriptedPorts(which, documents.path().toStdString()), QuietServices());

    // As the program watches its connection: read whenever events come, send before the loop sleeps.
    bool broken = false;
    QSocketNotifier notifier(connection.Descriptor(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &window, [&] {
        if (connection.Dispatch()) return;
        notifier.setEnabled(false);
        broken = true;
        QApplication::exit(1);
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window,
        [&connection] { connection.Flush(); });

    if (window.Start() != StartOutcome::Running || window.Behaviour().CoreCount() != which.Cores)
        throw std::runtime_error("the Wayland main window did not start");

    long long cpu0 = 0, compositor0 = 0, frames0 = 0;
    QElapsedTimer wall;
    QTimer::singleShot(static_cast<int>(warmupSeconds * 1000), &window, [&] {
        compositor0 = ProcessCpuNs(compositor);
        cpu0 = OwnCpuNs();
        frames0 = window.FramesShown();
        wall.start();
    });
    DisplayResult result;
    QTimer::singleShot(static_cast<int>((warmupSeconds + measuredSeconds) * 1000), &window, [&] {
        const long long cpu1 = OwnCpuNs();
        const long long compositor1 = ProcessCpuNs(compositor);
        result.Seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        result.CpuPercent = static_cast<double>(cpu1 - cpu0) / 1e9 / result.Seconds * 100.0;
        if (compositor > 0 && compositor0 >= 0 && compositor1 >= 0)
            result.XServerPercent = static_cast<double>(compositor1 - compositor0) / 1e9 / result.Seconds * 100.0;
        result.Frames = static_cast<std::uint64_t>(window.FramesShown() - frames0);
        QApplication::exit(0);
    });
    QApplication::exec();
    if (broken) throw std::runtime_error("the Wayland compositor went away: " + connection.Error());
    result.PeakRssMb = PeakRssMb();
    return result;
}

// The gadget on the native Wayland path with its About command within a test's reach: the real
// main window and About window on $WAYLAND_DISPLAY, made as the program makes them; each line "about" on the standard input
// chooses About from the menu, "save PATH" writes the About window's picture (as the core drew it)
// to a PNG file and answers "saved PATH". Every change of the About window is written to the standard
// output as it is seen: "about shown OUTPUT LEFT TOP WIDTH HEIGHT SCALE" (its place and size in
// logical pixels, its output's name) with "control NAME LEFT TOP WIDTH HEIGHT" for OK and the
// links (window pixels), or "about hidden".
#include <QApplication>
#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <wayland-client.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "desktop/wayland/WaylandAboutWindow.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/LinuxPorts.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/WaylandConnection.h"

namespace {

std::string Describe(const WaylandAboutWindow& about)
{
    if (!about.Surface()) return "about hidden\n";
    const DrawnAboutWindow& drawing = about.Drawing();
    const double scale = drawing.Look().Scale;
    std::string text = "about shown " + about.ShownOn()->Name() + " " + std::to_string(about.PlaceLeft()) + " " +
                       std::to_string(about.PlaceTop()) + " " +
                       std::to_string(ToLogical(drawing.Pixels().Width(), scale)) + " " +
                       std::to_string(ToLogical(drawing.Pixels().Height(), scale)) + " " + std::to_string(scale) + "\n";
    for (const char* name : {"okButton", "websiteLink", "termsLink", "contactLink"}) {
        const PixelRect& box = drawing.Box(drawing.IndexOf(name));
        text += std::string("control ") + name + " " + std::to_string(box.Left) + " " + std::to_string(box.Top) + " " +
                std::to_string(box.Width) + " " + std::to_string(box.Height) + "\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland compositor to connect to\n");
        return 1;
    }
    WaylandConnection connection(display);
    WaylandMainWindow window(connection, LinuxSystemPorts(), QtDesktopServices());
    WaylandAboutWindow about(connection, window.Seat(), QtDesktopServices(), [&window] { return window.ShownOn(); });
    window.SetAboutWindow(&about);

    QSocketNotifier events(connection.Descriptor(), QSocketNotifier::Read);
    QObject::connect(&events, &QSocketNotifier::activated, [&] {
        if (!connection.Dispatch()) QCoreApplication::exit(1);
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
        [&connection] { connection.Flush(); });

    // Read straight from the descriptor: a buffered stream could hold lines the notifier never
    // tells of again.
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "about") window.Behaviour().MenuChosen(MenuItem::About);
            if (line.rfind("save ", 0) == 0) {
                const std::string path = line.substr(5);
                const bool saved = ImageView(about.Drawing().Pixels()).save(QString::fromStdString(path));
                std::fputs(((saved ? "saved " : "not saved ") + path + "\n").c_str(), stdout);
                std::fflush(stdout);
            }
        }
    });

    std::string told;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::string now = Describe(about);
        if (now == told) return;
        told = now;
        std::fputs(now.c_str(), stdout);
        std::fflush(stdout);
    });
    watch.start(20);

    if (window.Start() == StartOutcome::Ending) return 1;
    return app.exec();
}

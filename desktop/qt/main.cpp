// The program: one copy per user, the main window with its start-up, the hidden About window,
// and the message loop.
#include <QApplication>

#include "desktop/qt/MainWindow.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/ProgramInstance.h"
#include "desktop/qt/about/AboutWindow.h"
#include "linux/CloseSignals.h"
#include "linux/LinuxPorts.h"
#include "linux/StartChecks.h"

int main(int argc, char** argv)
{
    // --help, --version, a wrong argument and a missing display end the program here.
    if (const std::optional<int> status = CheckProgramStart(argc, argv)) return *status;

    // The window places and snaps itself, which only X11 allows of a Qt window (Wayland sessions
    // without layer-shell run it through XWayland).
    PrepareToolkit("xcb");
    QApplication app(argc, argv);

    if (const std::optional<int> status = ClaimProgramInstance()) return *status;
    NameApplication();

    MainWindow mainWindow(LinuxSystemPorts(), QtDesktopServices());
    AboutWindow aboutWindow;
    mainWindow.SetAboutWindow(&aboutWindow);
    ListenForLaunches(&mainWindow, [&mainWindow] { mainWindow.AnotherCopyStarted(); });
    if (mainWindow.Start() != StartOutcome::Ending) {
        static CloseSignals closeSignals([&mainWindow] { mainWindow.RequestClose(CloseReason::Signal); });
        return app.exec();
    }
    return app.exec();
}

// The program: one copy per user, the main window with its start-up, the hidden About window,
// and the message loop.
#include <QApplication>
#include <QString>

#include "desktop/qt/about/AboutWindow.h"
#include "app/Product.h"
#include "linux/CloseSignals.h"
#include "linux/InstanceGuard.h"
#include "linux/StartChecks.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/MainWindow.h"

int main(int argc, char** argv)
{
    // --help, --version, a wrong argument and a missing display end the program here.
    if (const std::optional<int> status = CheckProgramStart(argc, argv))
        return *status;

    // Sizes and positions are device pixels, and the window places and snaps itself, which only
    // X11 allows (Wayland sessions run it through XWayland). Both must be set before the
    // application object exists.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    // Held for the life of the process; the kernel releases it when the process ends.
    static InstanceGuard guard(InstanceLockPath());
    if (!guard.Acquire()) {
        QApplication::beep();
        return 0;
    }
    const QString title = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The menu's Minimize and Exit end or hide the gadget; closing the About window must not.
    QApplication::setQuitOnLastWindowClosed(false);

    MainWindow Form1(SystemServices());
    AboutWindow Form2;
    Form1.SetAboutWindow(&Form2);
    if (Form1.FormCreate()) {
        static CloseSignals closeSignals([&Form1] { Form1.WMclose(); });
        return app.exec();
    }
    return app.exec();
}

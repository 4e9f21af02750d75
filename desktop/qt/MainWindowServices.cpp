#include "desktop/qt/MainWindowServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include "linux/SystemPageLauncher.h"
#include "linux/SystemLog.h"

namespace {

QMessageBox* errorBox(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // An address or a file named in the message can be copied from it.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

} // namespace

MainWindowServices QtDesktopServices()
{
    MainWindowServices s;
    s.ScreenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    };
    s.DesktopRect = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->virtualGeometry() : QRect();
    };
    s.Beep = [] { QApplication::beep(); };
    // Shown without a loop of its own, so the frame timer keeps its rhythm; like any message box
    // it holds the windows' input until the user has read it.
    s.ShowErrorReport = [](const QString& text) { errorBox(text)->show(); };
    s.ShowErrorDialog = [](const QString& text) { errorBox(text)->exec(); };
    s.StartBrowser = [](const std::string& address) { return SystemPageLauncher().StartBrowser(address); };
    s.OpenWithDesktop = [](const std::string& address) { return SystemPageLauncher().OpenWithDesktop(address); };
    s.ReportToLog = [](const std::string& text) { ReportToSystemLog(text); };
    s.Pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    return s;
}

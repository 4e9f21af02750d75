#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/ScreenLook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

#include "desktop/qt/ErrorBox.h"
#include "linux/SystemPageLauncher.h"
#include "linux/SystemLog.h"

MainWindowServices QtDesktopServices()
{
    MainWindowServices s;
    // Qt's high-DPI scaling is off, so a screen's geometry is in device pixels.
    s.MonitorRects = [] {
        QList<QRect> rects;
        for (const QScreen* screen : QGuiApplication::screens()) rects.append(screen->geometry());
        return rects;
    };
    s.PrimaryMonitor = [] {
        return static_cast<int>(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
    };
    s.DesktopScale = [] { return ::DesktopScale(); };
    s.Beep = [] { QApplication::beep(); };
    // Shown without a loop of its own, so the frame timer keeps its rhythm; like any message box
    // it holds the windows' input until the user has read it.
    s.ShowErrorReport = [](const QString& text) { NewErrorBox(text)->show(); };
    s.ShowErrorDialog = [](const QString& text) { NewErrorBox(text)->exec(); };
    s.StartBrowser = [](const std::string& address) { return SystemPageLauncher().StartBrowser(address); };
    s.OpenWithDesktop = [](const std::string& address) { return SystemPageLauncher().OpenWithDesktop(address); };
    s.ReportToLog = [](const std::string& text) { ReportToSystemLog(text); };
    s.Pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    return s;
}

MonitorSet MonitorsOf(const MainWindowServices& services)
{
    MonitorSet monitors;
    for (const QRect& rect : services.MonitorRects())
        monitors.Areas.push_back(PixelRect{rect.left(), rect.top(), rect.width(), rect.height()});
    monitors.Primary = services.PrimaryMonitor();
    return monitors;
}

#include "desktop/qt/MainWindowServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "linux/OpenSitePage.h"
#include "linux/XdgAutostartStore.h"
#include "linux/ProcStatSource.h"
#include "linux/SettingsFile.h"

namespace {

QMessageBox* errorBox(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

MainWindowServices SystemServices()
{
    MainWindowServices s;
    s.ConnectPerformanceService = [] { return ConnectPerformanceService(); };
    s.DocumentsFolder = [] { return DocumentsFolder(); };
    s.ScreenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    };
    s.DesktopRect = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->virtualGeometry() : QRect();
    };
    s.AutostartStore = std::make_shared<XdgAutostartStore>();
    s.ExeName = QCoreApplication::applicationFilePath().toStdString();
    s.Beep = [] { QApplication::beep(); };
    // Shown without a loop of its own, so the frame timer keeps its rhythm; like any message box
    // it holds the windows' input until the user has read it.
    s.ShowErrorReport = [](const QString& text) { errorBox(text)->show(); };
    s.ShowErrorDialog = [](const QString& text) { errorBox(text)->exec(); };
    s.OpenPage = [](std::string_view page) { OpenSitePage(page); };
    return s;
}

/*
 * Shows a web address by starting the browser program, turning to the desktop's handler only when
 * that start fails. The overloads without a launcher make a SystemPageLauncher for the one call.
 * OpenSitePage drops the outcome, while OpenWebAddress returns it.
 */
#include "linux/OpenSitePage.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/SiteAddress.h"

bool SystemPageLauncher::StartBrowser(const std::string& address)
{
    // True means the program was started, not that the page was shown.
    return QProcess::startDetached(QString::fromLatin1(BrowserProgram), {QString::fromStdString(address)});
}

bool SystemPageLauncher::OpenWithDesktop(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void OpenSitePage(std::string_view pagePath, PageLauncher& launcher)
{
    if (launcher.StartBrowser(SiteAddress(pagePath))) return;
    // The address is built afresh so the plain site word is held only as long as one launch.
    launcher.OpenWithDesktop(SiteAddress(pagePath));
}

void OpenSitePage(std::string_view pagePath)
{
    SystemPageLauncher launcher;
    OpenSitePage(pagePath, launcher);
}

bool OpenWebAddress(const std::string& address, PageLauncher& launcher)
{
    return launcher.StartBrowser(address) || launcher.OpenWithDesktop(address);
}

bool OpenWebAddress(const std::string& address)
{
    SystemPageLauncher launcher;
    return OpenWebAddress(address, launcher);
}

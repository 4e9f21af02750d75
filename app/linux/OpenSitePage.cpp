#include "app/linux/OpenSitePage.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/SiteAddress.h"

bool TSystemPageLauncher::StartBrowser(const std::string& address)
{
    return QProcess::startDetached(QString::fromLatin1(BrowserProgram), {QString::fromStdString(address)});
}

void TSystemPageLauncher::OpenWithDesktop(const std::string& address)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void OpenSitePage(std::string_view pagePath, TPageLauncher& launcher)
{
    if (launcher.StartBrowser(SiteAddress(pagePath))) return;
    // The address is built afresh so the plain site word is held only as long as one launch.
    launcher.OpenWithDesktop(SiteAddress(pagePath));
}

void OpenSitePage(std::string_view pagePath)
{
    TSystemPageLauncher launcher;
    OpenSitePage(pagePath, launcher);
}

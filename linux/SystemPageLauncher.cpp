/*
 * Hands an address to a browser process or to the desktop's handler; true means the launch
 * succeeded, not that the page was shown.
 */
#include "linux/SystemPageLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

bool SystemPageLauncher::StartBrowser(const std::string& address)
{
    return QProcess::startDetached(QString::fromLatin1(BrowserProgram), {QString::fromStdString(address)});
}

bool SystemPageLauncher::OpenWithDesktop(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

#include "desktop/qt/ProgramInstance.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <string>

#include "app/Product.h"
#include "behaviour/SingleInstance.h"
#include "desktop/qt/Artwork.h"
#include "linux/InstanceGuard.h"
#include "linux/LaunchChannel.h"

namespace {

// Held for the life of the process; the kernel releases it when the process ends.
InstanceGuard& Guard()
{
    static InstanceGuard guard(InstanceLockPath());
    return guard;
}

const std::string& LaunchSocket()
{
    static const std::string path = LaunchSocketPath(Guard().LockPath());
    return path;
}

}  // namespace

void PrepareToolkit(const char* platforms)
{
    // Sizes and positions are device pixels. The gadget draws itself at the desktop's own scale,
    // so a scale set for Qt alone would draw part of it twice over: it is left out as a whole.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* toolkitScale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(toolkitScale);
    qputenv("QT_QPA_PLATFORM", platforms);
}

void NameApplication()
{
    const QString title = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The menu's Minimize and Exit end or hide the gadget; closing the About window must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The taskbar, the window switcher and the window manager show the emblem for every window.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(KeyOutBottomLeftColour(AboutEmblem()))));
}

std::optional<int> ClaimProgramInstance()
{
    const LaunchPorts launch{[] { return Guard().Acquire(); },
        [] { return AskRunningCopyToComeForward(LaunchSocket()); }, [] { QApplication::beep(); }};
    return ClaimOrHandOver(launch);
}

void ListenForLaunches(QObject* owner, std::function<void()> anotherCopyStarted)
{
    auto launches = std::make_shared<LaunchListener>(LaunchSocket());
    if (!launches->Active()) return;
    auto* notifier = new QSocketNotifier(launches->Descriptor(), QSocketNotifier::Read, owner);
    QObject::connect(
        notifier, &QSocketNotifier::activated, owner, [launches, anotherCopyStarted = std::move(anotherCopyStarted)] {
            if (launches->AcceptRequest()) anotherCopyStarted();
        });
}

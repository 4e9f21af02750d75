/*
 * Merges what two screen saver services say on D-Bus into one active state. The constructor
 * subscribes to each service's signal, watches its name come and go, and asks for its present
 * state. Replies, signals and departures all end in Set, which emits Changed only when the merged
 * state flips. One index, saver, ties together the entries of Services, active_ and news_.
 */
#include "linux/DesktopScreenSaverWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace {

struct ScreenSaverService {
    const char* Name;
    const char* Path;
    const char* Interface;
};

// The desktop-neutral name (KDE, Xfce, ...) and GNOME's own, which gnome-shell answers.
const std::array<ScreenSaverService, 2> Services{{
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
}};

}  // namespace

std::unique_ptr<DesktopScreenSaverWatch> DesktopScreenSaverWatch::Connect(std::string& why, const QDBusConnection& bus)
{
    if (!bus.isConnected()) {
        const QString error = bus.lastError().message();
        why = "the session bus cannot be reached" + (error.isEmpty() ? std::string{} : ": " + error.toStdString());
        return nullptr;
    }
    return std::unique_ptr<DesktopScreenSaverWatch>(new DesktopScreenSaverWatch(bus));
}

DesktopScreenSaverWatch::DesktopScreenSaverWatch(const QDBusConnection& bus) : bus_(bus)
{
    for (std::size_t saver = 0; saver < Services.size(); ++saver) {
        const ScreenSaverService& service = Services[saver];
        // From any of its objects: some desktops offer the service at more than one path.
        bus_.connect(QString::fromLatin1(service.Name), QString(), QString::fromLatin1(service.Interface),
            QStringLiteral("ActiveChanged"), this, SLOT(ActiveChanged(QDBusMessage)));
        auto* owners = new QDBusServiceWatcher(QString::fromLatin1(service.Name), bus_,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(owners, &QDBusServiceWatcher::serviceRegistered, this, [this, saver] { Ask(saver); });
        // Going through Set also raises the count in news_, so a reply still on its way from the
        // departed service is dropped.
        connect(owners, &QDBusServiceWatcher::serviceUnregistered, this, [this, saver] { Set(saver, false); });
        // Asked after subscribing, so that a change following the answer still arrives as a
        // signal. If the service is absent and the call fails, its registration asks again.
        Ask(saver);
    }
}

bool DesktopScreenSaverWatch::IsActive() const { return active_[0] || active_[1]; }

void DesktopScreenSaverWatch::Ask(std::size_t saver)
{
    const ScreenSaverService& service = Services[saver];
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service.Name),
        QString::fromLatin1(service.Path), QString::fromLatin1(service.Interface), QStringLiteral("GetActive"));
    // Not waited for: a desktop slow to answer must not hold up the gadget's start.
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // Asked at count 4, the reply counts only while the count is still 4. A signal in between
    // makes it 5, and the older reply is ignored.
    const unsigned asked = news_[saver];
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, saver, asked](QDBusPendingCallWatcher* call) {
        // The watcher is still emitting its signal here, so it cannot be deleted on the spot.
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        // Not there (yet), or it told something newer meanwhile.
        if (reply.isError() || news_[saver] != asked) return;
        Set(saver, reply.value());
    });
}

void DesktopScreenSaverWatch::ActiveChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 1 || arguments.front().typeId() != QMetaType::Bool) return;
    // The interface tells the savers apart, since a signal's sender is given as a unique
    // connection name, not the service's name.
    for (std::size_t saver = 0; saver < Services.size(); ++saver) {
        if (message.interface() == QLatin1String(Services[saver].Interface)) Set(saver, arguments.front().toBool());
    }
}

void DesktopScreenSaverWatch::Set(std::size_t saver, bool active)
{
    // Raised even when the value stays the same, because it is still newer than a pending reply.
    ++news_[saver];
    const bool was = IsActive();
    active_[saver] = active;
    if (IsActive() != was) emit Changed();
}

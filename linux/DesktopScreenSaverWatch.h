#pragma once
// Whether the desktop's screen saver is active (the screen blanked or locked), asked of the
// desktop itself over the session bus: org.freedesktop.ScreenSaver and GNOME's
// org.gnome.ScreenSaver, each with GetActive and its ActiveChanged signal. For an X server
// without the screen saver extension (XWayland: GNOME and KDE in a Wayland session), where the
// server cannot say it blanked the screen.
#include <QDBusConnection>
#include <QObject>

#include <array>
#include <memory>
#include <string>

class QDBusMessage;

class DesktopScreenSaverWatch : public QObject {
    Q_OBJECT
public:
    // Watches on the bus given (the session bus by default). Null with why set when that bus
    // cannot be reached. Neither service need be there yet: one that comes later is asked then.
    static std::unique_ptr<DesktopScreenSaverWatch> Connect(
        std::string& why, const QDBusConnection& bus = QDBusConnection::sessionBus());

    // True while either screen saver says it is active. A screen saver that leaves the bus is
    // taken as inactive.
    bool IsActive() const;

signals:
    // IsActive may have changed.
    void Changed();

private slots:
    void ActiveChanged(const QDBusMessage& message);

private:
    explicit DesktopScreenSaverWatch(const QDBusConnection& bus);
    void Ask(std::size_t saver);
    void Set(std::size_t saver, bool active);

    QDBusConnection bus_;
    std::array<bool, 2> active_{};
    // Counts each saver's answers and signals, so that a reply to GetActive sent before an
    // ActiveChanged signal cannot undo it.
    std::array<unsigned, 2> news_{};
};

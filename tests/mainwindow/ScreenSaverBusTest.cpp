// The desktop's screen saver asked over a private session bus, where the X server has no screen
// saver extension (as XWayland has none): the watch follows the freedesktop and GNOME services, and
// the window draws no gauge while either is active. The screen savers are fakes this test puts on
// the bus, each on a connection of its own. Run by screen_saver_bus.sh, which starts the bus and an
// X display without the extension.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "desktop/qt/gauges/GaugeWidget.h"
#include "linux/DesktopScreenSaverWatch.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// A screen saver on the bus: answers GetActive and sends ActiveChanged when it changes.
class FakeScreenSaver final : public QDBusVirtualObject {
public:
    // kind: "freedesktop" or "gnome".
    FakeScreenSaver(const QString& kind, bool active)
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-" + kind)),
          name_("org." + kind + ".ScreenSaver"),
          path_("/org/" + kind + "/ScreenSaver"),
          active_(active)
    {
        bus_.registerVirtualObject(path_, this);
        Registered = bus_.registerService(name_);
    }
    ~FakeScreenSaver() override
    {
        bus_.unregisterObject(path_);
        QDBusConnection::disconnectFromBus(bus_.name());
    }

    void SetActive(bool active)
    {
        active_ = active;
        QDBusMessage signal = QDBusMessage::createSignal(path_, name_, QStringLiteral("ActiveChanged"));
        signal << active;
        bus_.send(signal);
    }
    void SendOddSignal()
    {
        QDBusMessage signal = QDBusMessage::createSignal(path_, name_, QStringLiteral("ActiveChanged"));
        signal << QStringLiteral("yes");
        bus_.send(signal);
    }
    void Leave() { bus_.unregisterService(name_); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("GetActive")) return false;
        connection.send(message.createReply(active_));
        return true;
    }

    bool Registered = false;

private:
    QDBusConnection bus_;
    QString name_;
    QString path_;
    bool active_;
};

bool HasSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && QDBusConnection::sessionBus().isConnected();
}

bool WaitForActive(const DesktopScreenSaverWatch& watch, bool active)
{
    return QTest::qWaitFor([&] { return watch.IsActive() == active; }, 3'000);
}

TEST(DesktopScreenSaverWatch, FollowsEitherScreenSaverAndForgetsOneThatLeaves)
{
    if (!HasSessionBus()) GTEST_SKIP() << "no session bus";
    // Already active when the gadget starts.
    FakeScreenSaver freedesktop(QStringLiteral("freedesktop"), true);
    ASSERT_TRUE(freedesktop.Registered);
    std::string why;
    const auto watch = DesktopScreenSaverWatch::Connect(why);
    ASSERT_NE(watch, nullptr) << why;
    int changes = 0;
    QObject::connect(watch.get(), &DesktopScreenSaverWatch::Changed, [&] { ++changes; });
    EXPECT_TRUE(WaitForActive(*watch, true)) << "the answer to GetActive at start";

    freedesktop.SetActive(false);
    EXPECT_TRUE(WaitForActive(*watch, false));
    // A signal that does not carry a truth value changes nothing.
    freedesktop.SendOddSignal();
    QTest::qWait(100);
    EXPECT_FALSE(watch->IsActive());

    // GNOME's, come to the bus after the watch began.
    FakeScreenSaver gnome(QStringLiteral("gnome"), false);
    ASSERT_TRUE(gnome.Registered);
    QTest::qWait(100);
    gnome.SetActive(true);
    EXPECT_TRUE(WaitForActive(*watch, true)) << "GNOME's signal";
    // Either one active is enough.
    freedesktop.SetActive(true);
    gnome.SetActive(false);
    QTest::qWait(100);
    EXPECT_TRUE(watch->IsActive());
    // A screen saver that leaves the bus while active (the shell restarted) blanks nothing.
    freedesktop.Leave();
    EXPECT_TRUE(WaitForActive(*watch, false)) << "the one that left";
    EXPECT_GE(changes, 4);
}

TEST(DesktopScreenSaverWatch, NoBusIsToldWhy)
{
    const QDBusConnection nowhere =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/sorvane-bus"), QStringLiteral("nowhere"));
    std::string why;
    EXPECT_EQ(DesktopScreenSaverWatch::Connect(why, nowhere), nullptr);
    EXPECT_NE(why.find("session bus"), std::string::npos) << why;
}

bool ServerHasScreenSaverExtension()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(connection, xcb_query_extension(connection, 16, "MIT-SCREEN-SAVER"), nullptr);
    const bool present = reply && reply->present;
    std::free(const_cast<xcb_query_extension_reply_t*>(reply));
    xcb_disconnect(connection);
    return present;
}

long long DrawCounts(const MainWindow& window)
{
    long long draws = 0;
    for (int gauge = 0; gauge < window.Behaviour().CoreCount(); ++gauge)
        draws += window.Gauges()->Board().Gauge(gauge).DrawCount();
    return draws;
}

TEST(ScreenSaverOverTheBus, NoGaugeIsDrawnWhileTheDesktopsScreenSaverIsActive)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (!HasSessionBus()) GTEST_SKIP() << "no session bus";
    if (ServerHasScreenSaverExtension()) GTEST_SKIP() << "the X server tells blanking itself";
    FakeScreenSaver gnome(QStringLiteral("gnome"), false);
    ASSERT_TRUE(gnome.Registered);
    MainWindowHarness h(2);
    h.Cpu->SetLoad({10.0, 30.0});
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return DrawCounts(h.Window()) > 0; }, 5'000));

    gnome.SetActive(true);
    QTest::qWait(200);
    const long long drawn = DrawCounts(h.Window());
    // The needles' new loads come in two samples; none reaches the screen.
    h.Cpu->SetLoad({90.0, 70.0});
    const int samples = h.Cpu->Samples;
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Cpu->Samples >= samples + 2; }, 5'000));
    EXPECT_EQ(DrawCounts(h.Window()), drawn) << "drawn while the screen was locked";

    gnome.SetActive(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return DrawCounts(h.Window()) > drawn; }, 3'000))
        << "not drawn again once the screen shows";
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

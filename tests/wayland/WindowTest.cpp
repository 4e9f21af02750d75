// The main window and the About window on a real compositor, the gadget behind them on fakes:
// run by with_sway.sh, whose two outputs they expect (HEADLESS-2 at scale 2 right of HEADLESS-1).
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <wayland-client.h>

#include "desktop/wayland/WaylandAboutWindow.h"
#include "desktop/wayland/WaylandMainWindow.h"
#include "linux/wayland/WaylandConnection.h"
#include "tests/behaviour/FakeDesktop.h"

namespace {

// Holds the connection, the fakes and both windows for one test. connection_ is declared before
// the windows, which are built on a reference to it, so it is destroyed after them.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null name makes libwayland take the display from the environment, which is how the
        // script's compositor is found. If this fails, the test body is not run.
        wl_display* display = wl_display_connect(nullptr);
        ASSERT_NE(display, nullptr) << "no compositor: run under tests/wayland/with_sway.sh";
        connection_ = std::make_unique<WaylandConnection>(display);
    }

    void TearDown() override
    {
        // The About window goes first because its callback asks window_ for the output.
        about_.reset();
        window_.reset();
    }

    // Builds both windows over the fakes, starts the gadget and returns once its surface is
    // mapped. A test that wants a saved place must put it in storage_ before calling this.
    void Start()
    {
        SystemPorts ports;
        // The source shares cpu_ with the fixture, so a test can change the load while the gadget
        // runs.
        ports.ConnectCounters = [this]() -> std::unique_ptr<CounterRowSource> {
            return std::make_unique<ScriptedSource>(cpu_);
        };
        ports.Settings = storage_;
        ports.Autostart = std::make_shared<MemoryStartEntries>();
        ports.ProgramPath = "/usr/bin/sorvane";
        ports.StartupPauseMs = 0;
        MainWindowServices services;
        services.Beep = [] {};
        // Error reports, error dialogs and log lines all end up in errors_, so a test can check at
        // its end that nothing was reported by any of these ways.
        services.ShowErrorReport = [this](const QString& text) { errors_.push_back(text.toStdString()); };
        services.ShowErrorDialog = services.ShowErrorReport;
        services.StartBrowser = [](const std::string&) { return true; };
        services.OpenWithDesktop = [](const std::string&) { return true; };
        services.ReportToLog = [this](const std::string& text) { errors_.push_back(text); };
        services.Pause = [](int) {};
        window_ = std::make_unique<WaylandMainWindow>(*connection_, std::move(ports), services);
        // The output is asked for through a callback rather than passed in, since the gadget can
        // move to another output or be minimized after this.
        about_ = std::make_unique<WaylandAboutWindow>(*connection_, services, [this] { return window_->ShownOn(); });
        window_->SetAboutWindow(about_.get());
        ASSERT_EQ(window_->Start(), StartOutcome::Running);
        ASSERT_TRUE(RunUntil([this] { return Mapped(); }));
    }

    // Runs the event loop and the connection until done says so, for at most three seconds.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Requests wait in the client's buffer until flushed; without this the compositor
            // might never see them, and the answer awaited below would not come.
            connection_->Flush();
            pollfd ready{connection_->Descriptor(), POLLIN, 0};
            // The wait is at most 5 ms, so that Qt's events, the condition and the deadline are
            // still looked at while the compositor is silent.
            poll(&ready, 1, 5);
            if (!connection_->Dispatch()) return false;
            QCoreApplication::processEvents();
        }
        return true;
    }
    void RunFor(int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // The result is ignored because running out the time is the aim. RunUntil gives up after
        // three seconds, so a longer time asked for here would be cut to that.
        RunUntil([end] { return std::chrono::steady_clock::now() > end; });
    }

    // There is no surface while the window is minimized, so the pointer is tested before the
    // mapping.
    bool Mapped() const { return window_->Surface() && window_->Surface()->IsMapped(); }
    std::string OutputName() const { return window_->ShownOn() ? window_->ShownOn()->Name() : "none"; }

    // A left drag by dx, dy logical pixels as the seat's part hands it on: the window held on its
    // output while it moves, then let go.
    void Drag(int dx, int dy)
    {
        // The gadget takes mouse places in device pixels, so the logical distance is multiplied by
        // the scale at the press: at scale 2, a dx of -1000 is a move by -2000.
        const double scale = window_->CurrentScale();
        Gadget& gadget = window_->Behaviour();
        window_->HoldOutput(true);
        gadget.MousePressed(MouseButton::Left, 10, 10);
        gadget.MouseMoved(10 + static_cast<int>(dx * scale), 10 + static_cast<int>(dy * scale));
        gadget.MouseReleased();
        window_->HoldOutput(false);
    }

    std::unique_ptr<WaylandConnection> connection_;
    std::shared_ptr<ScriptedProcessor> cpu_ = std::make_shared<ScriptedProcessor>(2);
    std::shared_ptr<MemorySettingsStorage> storage_ = std::make_shared<MemorySettingsStorage>();
    std::vector<std::string> errors_;
    std::unique_ptr<WaylandMainWindow> window_;
    std::unique_ptr<WaylandAboutWindow> about_;
};

TEST_F(Windows, ReleasedOverTheOutputAtTwoItGoesThereAndIsLaidOutAtTwo)
{
    Start();
    EXPECT_EQ(OutputName(), "HEADLESS-1");
    EXPECT_EQ(window_->PlaceLeft(), 525);
    EXPECT_EQ(window_->PlaceTop(), 205);
    EXPECT_EQ(window_->Surface()->Scaling(), (SurfaceScaling{230, 390, 1, true}));

    // From 525, 205 this leads to 1525, 105 in logical pixels, which is past the first output's
    // width of 1280.
    Drag(1000, -100);
    ASSERT_TRUE(RunUntil([this] { return Mapped() && window_->CurrentScale() == 2.0; }));
    EXPECT_EQ(OutputName(), "HEADLESS-2");
    EXPECT_EQ(window_->PlaceLeft(), 1525);
    EXPECT_EQ(window_->PlaceTop(), 105);
    // 460 x 780 device pixels shown as 230 x 390 logical ones: drawn at two, not enlarged.
    ASSERT_TRUE(RunUntil([this] { return window_->Behaviour().Layout().WindowWidth == 460; }));
    EXPECT_EQ(window_->Behaviour().Layout().WindowHeight, 780);
    EXPECT_EQ(window_->Surface()->Scaling(), (SurfaceScaling{230, 390, 1, true}));
    // Margins count from the output's own corner: HEADLESS-2 starts at 1280, and 1525 - 1280 =
    // 245.
    EXPECT_EQ(window_->Surface()->Margins(), (SurfaceMargins{245, 105}));
    // The file keeps the logical place, as at scale 1.
    ASSERT_TRUE(storage_->File.has_value());
    GaugeSettings saved;
    storage_->Load(saved);
    EXPECT_EQ(saved.WindowLeft, 1525);
    EXPECT_EQ(saved.WindowTop, 105);

    // And back: laid out at one again.
    Drag(-1000, 0);
    ASSERT_TRUE(RunUntil([this] { return Mapped() && window_->Behaviour().Layout().WindowWidth == 230; }));
    EXPECT_EQ(OutputName(), "HEADLESS-1");
    EXPECT_EQ(window_->PlaceLeft(), 525);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(Windows, MinimizedItLeavesTheScreenAndASecondLaunchBringsItBack)
{
    Start();
    window_->Behaviour().MenuChosen(MenuItem::Minimize);
    // No events are run before this check: the surface has to be gone by the time MenuChosen
    // returns.
    EXPECT_EQ(window_->Surface(), nullptr);
    EXPECT_FALSE(window_->Behaviour().IsVisible());
    // The gauges go on sampling meanwhile, with nowhere to draw.
    cpu_->SetAllLoad(90);
    // The event loop has to turn for the gadget's timers to fire; only then does the next check
    // show that a sample brings no surface back.
    RunFor(1200);
    EXPECT_EQ(window_->Surface(), nullptr);

    window_->AnotherCopyStarted();
    ASSERT_TRUE(RunUntil([this] { return Mapped(); }));
    EXPECT_TRUE(window_->Behaviour().IsVisible());
    EXPECT_EQ(OutputName(), "HEADLESS-1");
    EXPECT_EQ(window_->Surface()->Margins(), (SurfaceMargins{525, 205}));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(Windows, AboutOpensCentredOnTheGadgetsOutputAtItsScaleAndEscapeOrOkClosesIt)
{
    // The gadget saved on the output at two.
    GaugeSettings settings;
    settings.WindowLeft = 1500;
    settings.WindowTop = 100;
    // Kept before Start, when the gadget reads its place. The left edge, 1500, falls on
    // HEADLESS-2, which spans 1280 to 2080 in logical pixels.
    storage_->Keep(settings);
    Start();
    ASSERT_EQ(OutputName(), "HEADLESS-2");

    window_->Behaviour().MenuChosen(MenuItem::About);
    ASSERT_NE(about_->Surface(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return about_->Surface() && about_->Surface()->IsMapped(); }));
    EXPECT_EQ(about_->Scale(), 2.0);
    EXPECT_EQ(&about_->Surface()->Output(), window_->ShownOn());
    const Picture& pixels = about_->Drawing().Pixels();
    const SurfaceScaling scaling = about_->Surface()->Scaling();
    EXPECT_EQ(scaling.LogicalWidth * 2, pixels.Width());
    // Centred on the output's 800 x 600 logical pixels.
    const SurfaceMargins margins = about_->Surface()->Margins();
    // One pixel of slack covers the rounding when the space left over is odd.
    EXPECT_NEAR(margins.Left, (800 - scaling.LogicalWidth) / 2, 1);
    EXPECT_NEAR(margins.Top, (600 - scaling.LogicalHeight) / 2, 1);

    about_->KeyPressed(AboutKey::Escape);
    EXPECT_EQ(about_->Surface(), nullptr);

    // Again, closed by a click on OK this time.
    window_->Behaviour().MenuChosen(MenuItem::About);
    ASSERT_TRUE(RunUntil([this] { return about_->Surface() && about_->Surface()->IsMapped(); }));
    const PixelRect ok = about_->Drawing().Box(about_->Drawing().IndexOf("okButton"));
    // Box answers in drawn pixels while the pointer calls take surface-local logical ones, so the
    // middle of OK is divided by the scale of 2.
    const double x = (ok.Left + ok.Width / 2) / 2.0;
    const double y = (ok.Top + ok.Height / 2) / 2.0;
    about_->PointerPressed(MouseButton::Left, AboutPress::Single, x, y);
    // The press only shows the button held; the window closes on the release.
    EXPECT_TRUE(about_->Behaviour().OkShownPressed());
    about_->PointerReleased(MouseButton::Left, x, y);
    EXPECT_EQ(about_->Surface(), nullptr);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace

namespace {

// A compositor sends frame callbacks only for surfaces worth redrawing. The test puts a surface
// where none come, checks that it stops drawing, then moves it into view and expects the held-back
// change to appear.
TEST_F(Windows, ASurfaceTheCompositorCallsNoFrameForCountsAsUnseen)
{
    const WaylandOutput* first = connection_->ReadyOutputs().front();
    Picture pixels(100, 100);
    pixels.Fill(0xFF000000u);
    // Declared before the surface, whose callback refers to it, so it is still there when the
    // surface is destroyed.
    int sightChanges = 0;
    PacedSurface::Events events;
    events.SightChanged = [&sightChanges] { ++sightChanges; };
    PacedSurface::Setting setting;
    setting.Margins = {5000, 5000};  // far off its output: nobody sees it there
    PacedSurface surface(*connection_, *first, "sorvane-test", pixels, setting, events);
    ASSERT_TRUE(RunUntil([&surface] { return surface.FramesShown() == 1; }));
    // Has to outlast the time the surface waits for a frame callback before it counts itself
    // unseen, and stay below RunUntil's three seconds.
    RunFor(2500);
    EXPECT_TRUE(surface.Unseen());
    EXPECT_EQ(sightChanges, 1);
    // Nothing more is drawn while unseen, however much changes.
    surface.Damage({0, 0, 10, 10});
    surface.ShowChanges();
    RunFor(200);
    EXPECT_EQ(surface.FramesShown(), 1);

    surface.Place({10, 10});
    ASSERT_TRUE(RunUntil([&surface] { return !surface.Unseen(); }));
    EXPECT_EQ(sightChanges, 2);
    // The second frame comes without another ShowChanges: the damage given while unseen was kept
    // and is drawn once the surface is seen again.
    ASSERT_TRUE(RunUntil([&surface] { return surface.FramesShown() == 2; }));
}

}  // namespace

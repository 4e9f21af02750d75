// The start-up as the Qt window carries it out: the loaded settings on the real widget, its
// timer and its faces, and the window's first layout when the gauges cannot run.
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/gauges/GaugeWidget.h"
#include "settings/SettingsCodec.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

TEST(Startup, AFirstStartShowsATopmostOpaqueWindowCentredOnThePrimaryMonitor)
{
    MainWindowHarness h(8);
    // A second monitor to the right: centring is on the primary monitor, not across the seam.
    h.Monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(window.pos(), QPoint((1920 - window.width()) / 2, (1080 - window.height()) / 2));
    EXPECT_TRUE(window.FrameTimer()->isActive());
    EXPECT_EQ(window.FrameTimer()->interval(), 100);
    EXPECT_EQ(h.Item(MenuItem::AllCoreUsage)->text(), "8 Cores Usage");
    ASSERT_NE(window.Gauges(), nullptr);
    // The gauges take the window above the title panel.
    EXPECT_EQ(window.Gauges()->geometry(), QRect(0, 0, window.width(), window.height() - 50));
    ASSERT_EQ(window.Gauges()->Board().Count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(SamePixels(FaceOf(window, i), FreshFace(false, i))) << i;
    // The title panel lies along the bottom, above the grid.
    EXPECT_EQ(window.TitlePanel()->geometry(), QRect(0, window.height() - 50, window.width(), 50));
    EXPECT_EQ(h.Calls.Pauses, std::vector<int>{1000});
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
    EXPECT_TRUE(h.Calls.ErrorDialogs.isEmpty());
    EXPECT_EQ(h.Calls.Beeps, 0);
}

TEST(Startup, SavedChoicesReachTheWidgetItsTimerAndItsFaces)
{
    MainWindowHarness h(4);
    GaugeSettings saved;
    saved.LayoutRows = ChoiceOn;
    saved.Opacity = 128;
    saved.StayOnTop = 0;
    saved.FramesPerSecond = 20;
    saved.SmallSize = ChoiceOn;
    saved.ProcessorMode = ChoiceOn;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    saved.ShowNumber = 0;
    saved.ShowScale = 1;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();

    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 1e-3);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.FrameTimer()->interval(), 50);
    // One small gauge for the whole processor, at the saved corner, with a small panel whose
    // single column leaves no room for the title.
    EXPECT_EQ(window.geometry(), QRect(100, 200, 115, 110));
    EXPECT_EQ(window.TitlePanel()->geometry(), QRect(0, 85, 115, 25));
    EXPECT_FALSE(window.TitleLabel()->isVisibleTo(&window));
    EXPECT_EQ(window.UsageLabel()->font().pixelSize(), 13) << "10 points at 96 dpi, in whole pixels";
    EXPECT_EQ(CellOf(window, 0), QRect(0, 0, 115, 85));
    EXPECT_DOUBLE_EQ(GaugeOf(window, 0).Scale(), 0.5);
    EXPECT_TRUE(SamePixels(FaceOf(window, 0), FreshFace(true, -1)));
}

TEST(Startup, TheFrameTimerWaitsUntilTheWindowIsOnShow)
{
    // Records whether the frame timer already ran when the window was shown.
    struct ShowWatch : QObject {
        const QTimer* timer = nullptr;
        int shows = 0;
        bool timerRunningAtShow = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                ++shows;
                timerRunningAtShow = timerRunningAtShow || timer->isActive();
            }
            return false;
        }
    } watch;
    MainWindowHarness h(3);
    h.Create();
    watch.timer = h.Window().FrameTimer();
    h.Window().installEventFilter(&watch);
    ASSERT_EQ(h.Window().Start(), StartOutcome::Running);
    h.Window().removeEventFilter(&watch);

    EXPECT_GE(watch.shows, 1);
    EXPECT_FALSE(watch.timerRunningAtShow);
    EXPECT_TRUE(h.Window().FrameTimer()->isActive());
    // The baseline is the only sample so far: no tick ran during the start-up.
    EXPECT_EQ(h.Cpu->Samples, 1);
}

// --- starts that cannot run the gauges

TEST(StartupFailure, NoDocumentsFolderEndsTheProgramWithoutTouchingTheSettings)
{
    MainWindowHarness h(4);
    h.NoDocumentsFolder = true;
    EXPECT_EQ(h.Start(), StartOutcome::Ending);
    EXPECT_TRUE(h.QuitRequested());
    ASSERT_EQ(h.Calls.ErrorDialogs.size(), 1);
    EXPECT_TRUE(h.Calls.ErrorDialogs[0].contains("no documents folder is known"))
        << h.Calls.ErrorDialogs[0].toStdString();
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
    EXPECT_FALSE(h.Window().isVisible());
    EXPECT_EQ(h.Window().Gauges(), nullptr);
    EXPECT_FALSE(h.Window().FrameTimer()->isActive());
    // Not even the folders are made.
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFolder()));
}

TEST(StartupFailure, AFailedBaselineShowsTheWindowAsDesigned)
{
    MainWindowHarness h(4);
    GaugeSettings saved;
    saved.WindowLeft = 300;
    saved.WindowTop = 400;
    saved.Opacity = 77;
    h.WriteSettingsFile(saved);
    h.Cpu->Failure = "Cannot read /proc/stat: Permission denied";
    ASSERT_EQ(h.Start(), StartOutcome::NoGauges);
    EXPECT_EQ(h.Calls.ErrorReports, QStringList{"Cannot read /proc/stat: Permission denied"});

    MainWindow& window = h.Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(0, 0, 577, 532));
    EXPECT_EQ(window.TitlePanel()->geometry(), QRect(0, 482, 577, 50));
    EXPECT_EQ(window.TitleLabel()->text(), "Sorvane");
    EXPECT_EQ(window.UsageText(), "0");
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(window.Gauges(), nullptr);
    EXPECT_FALSE(window.FrameTimer()->isActive());
    EXPECT_EQ(h.Item(MenuItem::AllCoreUsage)->text(), "All Core Usage");

    // Exit still ends the program and keeps the settings, with the design's corner.
    h.Trigger(MenuItem::Exit);
    EXPECT_TRUE(h.QuitRequested());
    GaugeSettings expected = saved;
    expected.WindowLeft = 0;
    expected.WindowTop = 0;
    const SettingsBytes bytes = EncodeSettings(expected);
    EXPECT_EQ(h.SettingsFileBytes(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

TEST(StartupFailure, AnUnsupportedProcessorCountBeepsOnce)
{
    MainWindowHarness h(72);
    ASSERT_EQ(h.Start(), StartOutcome::NoGauges);
    EXPECT_EQ(h.Calls.Beeps, 1);
    EXPECT_EQ(h.Item(MenuItem::AllCoreUsage)->text(), "72 Cores Usage");
    EXPECT_TRUE(h.Window().isVisible());
    EXPECT_EQ(h.Window().Gauges(), nullptr);
    EXPECT_FALSE(h.QuitRequested());
}

}  // namespace

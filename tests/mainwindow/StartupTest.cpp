// The main window's start-up: settings applied to the menu and the window, where it is placed,
// and the ways a start can fail.
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "desktop/qt/gauges/GaugeView.h"
#include "settings/SettingsCodec.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

struct FirstStartCase {
    int cores;
    const char* coreItem;
};

class FirstStart : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStart, EveryMarkAtItsDefaultAndTheWindowCentredOnTheDesktop)
{
    MainWindowHarness h(GetParam().cores);
    // A second monitor to the right: centring is on the whole desktop, not the primary screen.
    h.Screen = QSize(1920, 1080);
    h.Desktop = QRect(0, 0, 3840, 1080);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();

    EXPECT_EQ(h.CheckedIn("Size1"), "Columns");
    EXPECT_EQ(h.CheckedIn("Size2"), "Normal");
    EXPECT_EQ(h.CheckedIn("Display1"), GetParam().coreItem);
    EXPECT_EQ(h.Item("allcore")->text(), GetParam().coreItem);
    EXPECT_EQ(h.CheckedIn("Scale1"), "Hide");
    EXPECT_EQ(h.CheckedIn("Style1"), "Gray Hand");
    EXPECT_EQ(h.CheckedIn("Number"), "Show CPU");
    EXPECT_EQ(h.CheckedIn("Usage1"), "Hide");
    EXPECT_EQ(h.CheckedIn("Speed1"), "10 FPS");
    EXPECT_EQ(h.CheckedIn("Opacity1"), "100%");
    EXPECT_TRUE(h.Item("StayonTop1")->isChecked());
    EXPECT_FALSE(h.Item("AutoRun1")->isChecked());

    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint((3840 - form.width()) / 2, (1080 - form.height()) / 2));
    EXPECT_TRUE(form.FrameTimer()->isActive());
    EXPECT_EQ(form.FrameTimer()->interval(), 100);
    for (int i = 0; i < GetParam().cores; ++i) EXPECT_NE(form.GaugeAt(i), nullptr) << i;

    // Nothing is written before the program ends.
    EXPECT_FALSE(h.SettingsFileBytes().has_value());
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
    EXPECT_TRUE(h.Calls.ErrorDialogs.isEmpty());
    EXPECT_EQ(h.Calls.Beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Cores, FirstStart,
                         ::testing::Values(FirstStartCase{1, "1 Core Usage"},
                                           FirstStartCase{8, "8 Cores Usage"}),
                         [](const auto& info) { return "Cores" + std::to_string(info.param.cores); });

TEST(Startup, SavedChoicesReachTheMenuTheWindowAndTheTimer)
{
    MainWindowHarness h(4);
    GaugeSettings saved;
    saved.LayoutRows = ChoiceOn;
    saved.Opacity = 128;
    saved.StayOnTop = 0;
    saved.FramesPerSecond = 20;
    saved.GrayHand = ChoiceOff;
    saved.SmallSize = ChoiceOn;
    saved.ProcessorMode = ChoiceOn;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    saved.ShowNumber = 0;
    saved.ShowScale = 1;
    saved.ShowUsage = 1;
    h.WriteSettingsFile(saved);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();

    EXPECT_EQ(h.CheckedIn("Size1"), "Rows");
    EXPECT_EQ(h.CheckedIn("Size2"), "Small");
    EXPECT_EQ(h.CheckedIn("Display1"), "Processor Usage");
    EXPECT_EQ(h.CheckedIn("Scale1"), "Show");
    EXPECT_EQ(h.CheckedIn("Style1"), "Color Hand");
    EXPECT_EQ(h.CheckedIn("Number"), "Hide CPU");
    EXPECT_EQ(h.CheckedIn("Usage1"), "Show");
    EXPECT_EQ(h.CheckedIn("Speed1"), "20 FPS");
    EXPECT_EQ(h.CheckedIn("Opacity1"), "50%");
    EXPECT_FALSE(h.Item("StayonTop1")->isChecked());

    EXPECT_NEAR(form.windowOpacity(), 128 / 255.0, 1e-3);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.FrameTimer()->interval(), 50);
    EXPECT_EQ(form.pos(), QPoint(100, 200));
    // One small gauge for the whole processor.
    EXPECT_EQ(form.size(), QSize(115, 110));
    EXPECT_TRUE(SamePixels(form.GaugeAt(0)->Face(), FreshFace(true, -1)));
}

// What the start-up does with a saved corner, on a 1920 x 1080 screen inside a wider desktop.
struct PlacementCase {
    const char* name;
    int left, top;
    bool centred;
};

class StartupPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StartupPlacement, SavedCornerOnTheScreenOrCentred)
{
    const PlacementCase& c = GetParam();
    MainWindowHarness h(2);
    h.Desktop = QRect(0, 0, 3000, 1200);
    GaugeSettings saved;
    saved.WindowLeft = c.left;
    saved.WindowTop = c.top;
    h.WriteSettingsFile(saved);
    ASSERT_TRUE(h.Start());
    const MainWindow& form = h.Form();
    const QPoint expected = c.centred ? QPoint((3000 - form.width()) / 2, (1200 - form.height()) / 2)
                                      : QPoint(c.left, c.top);
    EXPECT_EQ(form.pos(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, StartupPlacement,
    ::testing::Values(PlacementCase{"Unset", -1, -1, true},
                      PlacementCase{"LeftUnsetOnly", -1, 300, true},
                      PlacementCase{"LeftAtScreenWidth", 1920, 0, true},
                      PlacementCase{"TopAtScreenHeight", 0, 1080, true},
                      PlacementCase{"LastColumnOfTheScreen", 1919, 0, false},
                      PlacementCase{"Ordinary", 100, 200, false},
                      PlacementCase{"Origin", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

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
    watch.timer = h.Form().FrameTimer();
    h.Form().installEventFilter(&watch);
    ASSERT_TRUE(h.Form().FormCreate());
    h.Form().removeEventFilter(&watch);

    EXPECT_GE(watch.shows, 1);
    EXPECT_FALSE(watch.timerRunningAtShow);
    EXPECT_TRUE(h.Form().FrameTimer()->isActive());
    // The baseline is the only sample so far: no tick ran inside the start-up's waits.
    EXPECT_EQ(h.Cpu->Samples, 1);
}

// --- starts that cannot run the gauges

TEST(StartupFailure, NoDocumentsFolderEndsTheProgramWithoutTouchingTheSettings)
{
    MainWindowHarness h(4);
    h.NoDocumentsFolder = true;
    EXPECT_FALSE(h.Start());
    EXPECT_TRUE(h.QuitRequested());
    EXPECT_EQ(h.Calls.ErrorDialogs, QStringList{"Please run the program under Vista, 7 or 8!"});
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
    EXPECT_EQ(h.Form().GaugeAt(0), nullptr);
    EXPECT_FALSE(h.Form().FrameTimer()->isActive());
    // Not even the folders are made.
    EXPECT_FALSE(std::filesystem::exists(h.SettingsFolder()));
}

TEST(StartupFailure, AFailedBaselineLeavesTheDesignedWindowWithAWorkingMenu)
{
    MainWindowHarness h(4);
    GaugeSettings saved;
    saved.Opacity = 77;
    saved.FramesPerSecond = 5;
    saved.WindowLeft = 300;
    saved.WindowTop = 400;
    h.WriteSettingsFile(saved);
    h.Cpu->Failure = "Cannot read /proc/stat: Permission denied";
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.Calls.ErrorReports, QStringList{"Cannot read /proc/stat: Permission denied"});
    EXPECT_FALSE(h.QuitRequested());

    MainWindow& form = h.Form();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), QRect(0, 0, 577, 532));
    EXPECT_EQ(form.TitlePanel()->geometry(), QRect(0, 482, 577, 50));
    EXPECT_EQ(form.GaugeAt(0), nullptr);
    EXPECT_FALSE(form.FrameTimer()->isActive());
    // Nothing of the settings was applied: the caption keeps its design text and no mark is set.
    EXPECT_EQ(h.Item("allcore")->text(), "All Core Usage");
    for (const auto& [name, checked] : h.Marks()) EXPECT_FALSE(checked) << name.toStdString();

    // A click on the choice already in force changes nothing, not even the unset mark.
    h.Trigger("pecols");
    EXPECT_FALSE(h.Item("pecols")->isChecked());
    // The other commands take their settings without gauges to act on.
    for (const char* item : {"perows", "Small2", "pusage", "Show2", "HideCPU1", "Orange1", "N20FPS1", "N501"})
        h.Trigger(item);
    h.Tick(3);
    EXPECT_EQ(form.geometry(), QRect(0, 0, 577, 532));
    EXPECT_TRUE(h.Item("perows")->isChecked());

    h.Trigger("Exit1");
    EXPECT_TRUE(h.QuitRequested());
    GaugeSettings expected = saved;
    expected.LayoutRows = ChoiceOn;
    expected.SmallSize = ChoiceOn;
    expected.ProcessorMode = ChoiceOn;
    expected.ShowScale = 1;
    expected.ShowNumber = 0;
    expected.GrayHand = ChoiceOff;
    expected.FramesPerSecond = 20;
    expected.Opacity = 128;
    expected.WindowLeft = 0;  // the design position, where the window stood
    expected.WindowTop = 0;
    const auto bytes = h.SettingsFileBytes();
    ASSERT_TRUE(bytes.has_value());
    const SettingsBytes want = EncodeSettings(expected);
    EXPECT_EQ(*bytes, std::vector<unsigned char>(want.begin(), want.end()));
}

struct UnsupportedCase {
    int cores;
    const char* coreItem;
};

class UnsupportedProcessorCount : public ::testing::TestWithParam<UnsupportedCase> {};

TEST_P(UnsupportedProcessorCount, OneBeepNoGaugesAndTheMenuStillSafe)
{
    MainWindowHarness h(GetParam().cores);
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.Calls.Beeps, 1);
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
    EXPECT_TRUE(h.Calls.ErrorDialogs.isEmpty());
    EXPECT_EQ(h.Item("allcore")->text(), GetParam().coreItem);
    MainWindow& form = h.Form();
    for (int i = 0; i < MaxCores; ++i) ASSERT_EQ(form.GaugeAt(i), nullptr) << i;
    EXPECT_FALSE(form.FrameTimer()->isActive());
    MainWindowHarness::Pump();
    EXPECT_EQ(form.geometry(), QRect(0, 0, 577, 532));

    for (const char* item : {"perows", "Small2", "pusage", "allcore", "Normal1", "pecols", "Show2",
                             "HideCPU1", "Orange1", "Show1", "N1FPS1"})
        h.Trigger(item);
    h.Tick(2);
    EXPECT_EQ(form.geometry(), QRect(0, 0, 577, 532));
    EXPECT_EQ(h.Calls.Beeps, 1);
    EXPECT_FALSE(h.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Cores, UnsupportedProcessorCount,
                         ::testing::Values(UnsupportedCase{0, "0 Cores Usage"},
                                           UnsupportedCase{72, "72 Cores Usage"}),
                         [](const auto& info) { return "Cores" + std::to_string(info.param.cores); });

}  // namespace

// The popup menu's commands on a running window: each changes its setting and mark and applies
// the change; the current choice of a pair does nothing; speed and opacity always act.
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "desktop/qt/gauges/GaugeView.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// Six cores on a screen 400 px high: in Columns the grid is 3 columns of 2 rows.
constexpr int Cores = 6;
// A normal cell is 230 x 170 and the window adds 50 below the grid: two rows take 2 * 170 + 50 =
// 390 and fit, three would take 560.
const QSize Screen(1920, 400);
// Away from the origin, so that a layout command which moved the window would be noticed.
const QPoint Corner(40, 30);

// What a command does beyond changing its setting; it selects the checks in the test's switch.
// Layout resizes and keeps the motion, LayoutAndReset also zeroes it, RedrawFaces paints the dials
// anew at the same size, ForgetBands drops the remembered needle bands, and None leaves the window
// alone until the next sampling tick.
enum class FollowUp { Layout, LayoutAndReset, RedrawFaces, ForgetBands, None };

// One click on one item. The start function has to leave the other choice of the pair in force,
// since a click on the current one does nothing and the case would fail.
struct ChoiceCase {
    const char* item;
    const char* submenu;
    // The whole text CheckedIn returns, so it also demands that the other item of the pair has
    // lost its mark.
    const char* checkedAfter;
    std::function<void(GaugeSettings&)> start;  // the saved settings before the click
    std::function<bool(const GaugeSettings&)> changed;
    FollowUp followUp;
    // Read only for Layout and LayoutAndReset; the other cases leave it and lastView empty.
    QSize window;   // for layout commands
    QRect lastView; // view 5 after the layout
};

class ChoiceCommand : public ::testing::TestWithParam<ChoiceCase> {
protected:
    // The change is applied last, over the defaults and the corner, so a case states only what
    // differs. The load is set after the start, for the first tick below to sample.
    void StartWith(const std::function<void(GaugeSettings&)>& change)
    {
        h.Screen = Screen;
        GaugeSettings saved;
        saved.WindowLeft = Corner.x();
        saved.WindowTop = Corner.y();
        change(saved);
        h.WriteSettingsFile(saved);
        ASSERT_TRUE(h.Start());
        // Some motion to reset or keep: a load, then a few frames. The timer keeps running, as
        // the commands' waits expect.
        h.Cpu->SetAllLoad(70.0);
        // The first tick samples the 70, the next two move the needles. That leaves the cycle
        // unfinished, so a reset to frame 0 can be told from motion that was kept.
        h.Tick(3);
    }
    MainWindowHarness h{Cores};
};

// Takes the window's state before the click, clicks, checks what holds for each command (setting,
// marks, the same view object) and then what its follow-up promises. The event loop is not turned
// after the click, so the running timer adds no frame of its own before the checks.
TEST_P(ChoiceCommand, ChangesItsSettingAndMarkAndAppliesIt)
{
    const ChoiceCase& c = GetParam();
    StartWith(c.start);
    MainWindow& form = h.Form();
    const QSize sizeBefore = form.size();
    const QImage faceBefore = form.GaugeAt(0)->Face();
    const GaugeView* viewBefore = form.GaugeAt(5);
    const auto marksBefore = h.Marks();

    h.Trigger(c.item);

    EXPECT_TRUE(c.changed(form.Settings()));
    EXPECT_EQ(h.CheckedIn(c.submenu), c.checkedAfter);
    // Only the pair's own marks moved.
    auto marksAfter = h.Marks();
    // Marks in the clicked submenu are left out, as they are meant to move; the rest must read as
    // before. An item's submenu is known by its parent's object name.
    for (const auto& [name, checked] : marksBefore)
        if (h.Item(name.toLatin1().constData())->parent()->objectName() != c.submenu) {
            EXPECT_EQ(marksAfter[name], checked) << name.toStdString();
        }
    // The views are the ones made at start-up, whatever the command.
    EXPECT_EQ(form.GaugeAt(5), viewBefore);

    switch (c.followUp) {
    case FollowUp::Layout:
    case FollowUp::LayoutAndReset:
        EXPECT_EQ(form.pos(), Corner);
        EXPECT_EQ(form.size(), c.window);
        EXPECT_EQ(form.GaugeAt(5)->Geometry(), c.lastView);
        EXPECT_TRUE(form.FrameTimer()->isActive());
        if (c.followUp == FollowUp::LayoutAndReset) {
            // A change between all cores and the processor alone starts the motion over: frame 0,
            // and each step of the cores and of the processor at zero. Exact comparison is right
            // here, as nothing has been added up since the reset.
            EXPECT_EQ(form.Motion().FrameIndex(), 0);
            for (int i = 0; i < Cores; ++i)
                for (Extended step : form.Motion().Steps(i)) ASSERT_EQ(step, 0.0L) << i;
            for (Extended step : form.Motion().ProcessorSteps()) ASSERT_EQ(step, 0.0L);
        } else {
            // A plain layout must not disturb the motion, so the 70 sampled before the click is
            // still there.
            EXPECT_EQ(form.Motion().Steps(0)[0], 70.0L);
        }
        break;
    case FollowUp::RedrawFaces: {
        EXPECT_EQ(form.size(), sizeBefore);
        const GaugeSettings& s = form.Settings();
        // The expected face is built from the settings now in force: the scale flag picks the
        // dial, the number flag picks label i or, with -1, none. It matches only while usage
        // numbers are hidden, as they are by default, because they are drawn on the face too.
        for (int i = 0; i < Cores; ++i)
            EXPECT_TRUE(SamePixels(form.GaugeAt(i)->Face(), FreshFace(IsFlagOn(s.ShowScale), IsFlagOn(s.ShowNumber) ? i : -1)))
                << i;
        // Shows that the click changed the picture, which a match with the expected face would not
        // prove alone.
        EXPECT_FALSE(SamePixels(form.GaugeAt(0)->Face(), faceBefore));
        EXPECT_TRUE(form.FrameTimer()->isActive());
        break;
    }
    case FollowUp::ForgetBands:
        // A forgotten band reads 99. The loop runs to MaxCores rather than to the six in use, so
        // the whole table has to be cleared.
        for (int i = 0; i < MaxCores; ++i) ASSERT_EQ(form.Motion().DrawnBand(i), 99) << i;
        EXPECT_EQ(form.size(), sizeBefore);
        break;
    case FollowUp::None:
        // Usage shows at the next sampling tick, not before.
        EXPECT_TRUE(SamePixels(form.GaugeAt(0)->Face(), faceBefore));
        EXPECT_EQ(form.size(), sizeBefore);
        break;
    }
}

// Changes nothing, for cases that click away from a default. They rely on the defaults being
// columns, normal size, all cores, no scale, CPU numbers shown, gray hand and usage hidden.
const auto Defaults = [](GaugeSettings&) {};

// The sizes follow from the cells. Rows: 6 * 230 = 1380 by 170 + 50 = 220, view 5 at 5 * 230 =
// 1150. Columns: 3 * 230 = 690 by 390, view 5 in the third column's second row. Small: two columns
// of three 115 x 85 cells, 230 by 3 * 85 + 25 = 280. Processor Usage: the window is one cell wide,
// so view 5 at 1150 lies outside it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ChoiceCommand,
    ::testing::Values(
        ChoiceCase{"perows", "Size1", "Rows", Defaults, [](auto& s) { return s.LayoutRows == ChoiceOn; },
                   FollowUp::Layout, QSize(1380, 220), QRect(1150, 0, 230, 170)},
        ChoiceCase{"pecols", "Size1", "Columns", [](auto& s) { s.LayoutRows = ChoiceOn; },
                   [](auto& s) { return s.LayoutRows == ChoiceOff; }, FollowUp::Layout, QSize(690, 390),
                   QRect(460, 170, 230, 170)},
        ChoiceCase{"Small2", "Size2", "Small", Defaults, [](auto& s) { return s.SmallSize == ChoiceOn; },
                   FollowUp::Layout, QSize(230, 280), QRect(115, 170, 115, 85)},
        ChoiceCase{"Normal1", "Size2", "Normal", [](auto& s) { s.SmallSize = ChoiceOn; },
                   [](auto& s) { return s.SmallSize == ChoiceOff; }, FollowUp::Layout, QSize(690, 390),
                   QRect(460, 170, 230, 170)},
        ChoiceCase{"pusage", "Display1", "Processor Usage", Defaults,
                   [](auto& s) { return s.ProcessorMode == ChoiceOn; }, FollowUp::LayoutAndReset,
                   QSize(230, 220), QRect(1150, 0, 230, 170)},
        ChoiceCase{"allcore", "Display1", "6 Cores Usage", [](auto& s) { s.ProcessorMode = ChoiceOn; },
                   [](auto& s) { return s.ProcessorMode == ChoiceOff; }, FollowUp::LayoutAndReset,
                   QSize(690, 390), QRect(460, 170, 230, 170)},
        ChoiceCase{"Show2", "Scale1", "Show", Defaults, [](auto& s) { return s.ShowScale != 0; },
                   FollowUp::RedrawFaces, {}, {}},
        ChoiceCase{"Hide2", "Scale1", "Hide", [](auto& s) { s.ShowScale = 1; },
                   [](auto& s) { return s.ShowScale == 0; }, FollowUp::RedrawFaces, {}, {}},
        ChoiceCase{"HideCPU1", "Number", "Hide CPU", Defaults, [](auto& s) { return s.ShowNumber == 0; },
                   FollowUp::RedrawFaces, {}, {}},
        ChoiceCase{"ShowCPU1", "Number", "Show CPU", [](auto& s) { s.ShowNumber = 0; },
                   [](auto& s) { return s.ShowNumber != 0; }, FollowUp::RedrawFaces, {}, {}},
        ChoiceCase{"Orange1", "Style1", "Color Hand", Defaults, [](auto& s) { return s.GrayHand == ChoiceOff; },
                   FollowUp::ForgetBands, {}, {}},
        ChoiceCase{"Blue1", "Style1", "Gray Hand", [](auto& s) { s.GrayHand = ChoiceOff; },
                   [](auto& s) { return s.GrayHand == ChoiceOn; }, FollowUp::ForgetBands, {}, {}},
        ChoiceCase{"Show1", "Usage1", "Show", Defaults, [](auto& s) { return s.ShowUsage != 0; },
                   FollowUp::None, {}, {}},
        ChoiceCase{"Hide1", "Usage1", "Hide", [](auto& s) { s.ShowUsage = 1; },
                   [](auto& s) { return s.ShowUsage == 0; }, FollowUp::None, {}, {}}),
    [](const auto& info) { return std::string(info.param.item); });

// The item that already carries the mark: nothing at all happens.
class CurrentChoice : public ::testing::TestWithParam<const char*> {};

// Starts from the defaults and clicks an item already in force. The state is taken just before the
// click and must be found unchanged, down to the stopped timer and the frame index.
TEST_P(CurrentChoice, DoesNothing)
{
    MainWindowHarness h(Cores);
    h.Screen = Screen;
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();
    // Frames driven by hand, stopped in mid-cycle: any redraw, rebuild or reset would restart the
    // timer, and a re-layout would undo the odd size given to the window here.
    form.FrameTimer()->stop();
    h.Cpu->SetAllLoad(70.0);
    h.Tick(3);
    form.resize(300, 300);
    const auto marks = h.Marks();
    // A copy, since it has to keep the values from before the click.
    const GaugeSettings before = form.Settings();
    const QRect view0 = form.GaugeAt(0)->Geometry();
    const QImage face0 = form.GaugeAt(0)->Face();
    const int band0 = form.Motion().DrawnBand(0);

    h.Trigger(GetParam());

    EXPECT_EQ(h.Marks(), marks);
    EXPECT_EQ(form.size(), QSize(300, 300));
    EXPECT_EQ(form.GaugeAt(0)->Geometry(), view0);
    EXPECT_TRUE(SamePixels(form.GaugeAt(0)->Face(), face0));
    EXPECT_FALSE(form.FrameTimer()->isActive());
    // Three ticks by hand and no more; a reset would have put it back to 0.
    EXPECT_EQ(form.Motion().FrameIndex(), 3);
    EXPECT_EQ(form.Motion().DrawnBand(0), band0);
    EXPECT_EQ(form.Motion().Steps(0)[0], 70.0L);
    const GaugeSettings& after = form.Settings();
    // Only the seven settings that the pairs choose between. A new pair has to be added to both
    // tuples by hand.
    EXPECT_EQ(std::tuple(after.LayoutRows, after.SmallSize, after.ProcessorMode, after.ShowScale, after.GrayHand,
                         after.ShowNumber, after.ShowUsage),
              std::tuple(before.LayoutRows, before.SmallSize, before.ProcessorMode, before.ShowScale,
                         before.GrayHand, before.ShowNumber, before.ShowUsage));
}

// The default item of each pair, so a changed default in GaugeSettings has to be followed here,
// and in the cases above that start from the defaults.
INSTANTIATE_TEST_SUITE_P(Defaults, CurrentChoice,
                         ::testing::Values("pecols", "Normal1", "allcore", "Hide2", "Blue1", "ShowCPU1", "Hide1"));

// Processor Usage leaves only view 0 inside the window. The others must be kept rather than
// deleted, so that the way back finds the same objects, places and labelled faces.
TEST(MenuCommands, ProcessorUsageAndBackKeepsEveryViewAndFace)
{
    MainWindowHarness h(Cores);
    h.Screen = Screen;
    ASSERT_TRUE(h.Start());
    std::vector<const GaugeView*> views;
    std::vector<QRect> places;
    for (int i = 0; i < Cores; ++i) {
        views.push_back(h.Form().GaugeAt(i));
        places.push_back(h.Form().GaugeAt(i)->Geometry());
    }
    h.Trigger("pusage");
    h.Trigger("allcore");
    for (int i = 0; i < Cores; ++i) {
        EXPECT_EQ(h.Form().GaugeAt(i), views[static_cast<std::size_t>(i)]);
        EXPECT_EQ(h.Form().GaugeAt(i)->Geometry(), places[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(SamePixels(h.Form().GaugeAt(i)->Face(), FreshFace(false, i))) << i;
    }
}

// The load stays at 100 throughout, so the needle stays in one colour band. New pictures after a
// single tick can then come only from the click, which makes the window forget the bands it has
// drawn.
TEST(MenuCommands, HandColoursChangeAtTheNextFrameWithoutAChangeOfLoad)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.GrayHand = ChoiceOff;
    h.WriteSettingsFile(saved);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();
    form.FrameTimer()->stop();
    h.Cpu->SetAllLoad(100.0);
    h.Tick(11);  // a cycle to climb, then the sampling tick that draws 100
    ASSERT_TRUE(SamePixels(form.GaugeAt(0)->NeedlePicture(), ListImage(NeedleRed)));
    ASSERT_TRUE(SamePixels(form.GaugeAt(0)->HubPicture(), ListImage(HubRed)));

    h.Trigger("Blue1");
    h.Tick();
    // Needle and hub are separate pictures and have to change together, on both gauges.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(SamePixels(form.GaugeAt(i)->NeedlePicture(), ListImage(NeedleGray))) << i;
        EXPECT_TRUE(SamePixels(form.GaugeAt(i)->HubPicture(), ListImage(HubGray))) << i;
    }
    h.Trigger("Orange1");
    h.Tick();
    EXPECT_TRUE(SamePixels(form.GaugeAt(1)->NeedlePicture(), ListImage(NeedleRed)));
}

// Ticks are counted by hand against a cycle of ten frames, whose first one samples. The setting
// changes at once, the face only when the next sample is drawn.
TEST(MenuCommands, UsageNumbersComeAndGoAtTheNextSamplingTick)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();
    form.FrameTimer()->stop();
    h.Cpu->SetAllLoad(70.0);
    // The lower right of the face, where the usage number goes. The core label lies at the left,
    // so this part of a fresh face shows how it looks without a number.
    const QRect number(150, 115, 75, 35);
    const QImage plain = Region(FreshFace(false, 0), number);

    h.Tick(3);  // the sampling tick and two frames, the numbers hidden
    h.Trigger("Show1");
    // Three ticks and these seven finish the first cycle of ten; the eleventh samples and draws
    // the number.
    h.Tick(7);
    EXPECT_TRUE(SamePixels(Region(form.GaugeAt(0)->Face(), number), plain)) << "before the sampling tick";
    h.Tick();
    EXPECT_FALSE(SamePixels(Region(form.GaugeAt(0)->Face(), number), plain));

    h.Trigger("Hide1");
    // The tick that drew the number was the first of its cycle, so nine more finish it and the
    // tenth samples again.
    h.Tick(9);
    EXPECT_FALSE(SamePixels(Region(form.GaugeAt(0)->Face(), number), plain)) << "before the sampling tick";
    h.Tick();
    EXPECT_TRUE(SamePixels(Region(form.GaugeAt(0)->Face(), number), plain));
}

// --- speed and opacity: every item acts, the current one included

struct SpeedCase {
    const char* item;
    int fps;
    // Milliseconds, 1000 divided by the rate and cut to a whole number: 15 frames per second give
    // 66.
    int interval;
};

class SpeedCommand : public ::testing::TestWithParam<SpeedCase> {};

// Any speed item starts a new cycle, and the case of 10, the rate already loaded, shows that the
// current one does so too.
TEST_P(SpeedCommand, SetsTheRateAndStartsAFreshCycle)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();
    h.Tick(3);  // mid-cycle at the loaded 10 FPS
    // Without a cycle under way the later check for frame 0 would prove nothing.
    ASSERT_NE(form.Motion().FrameIndex(), 0);

    h.Trigger(GetParam().item);

    EXPECT_EQ(form.Settings().FramesPerSecond, GetParam().fps);
    EXPECT_EQ(form.FrameTimer()->interval(), GetParam().interval);
    EXPECT_TRUE(form.FrameTimer()->isActive());
    EXPECT_EQ(form.Motion().FrameIndex(), 0);
    EXPECT_EQ(h.CheckedIn("Speed1"), h.Item(GetParam().item)->text());
    // The next tick samples.
    const int before = h.Cpu->Samples;
    // Frame 0 is the one that samples, so a fresh cycle takes exactly one sample on its first
    // tick, whatever point the old cycle had reached.
    h.Tick();
    EXPECT_EQ(h.Cpu->Samples, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpeedCommand,
                         ::testing::Values(SpeedCase{"N1FPS1", 1, 1000}, SpeedCase{"N2FPS1", 2, 500},
                                           SpeedCase{"N5FPS1", 5, 200}, SpeedCase{"N10FPS1", 10, 100},
                                           SpeedCase{"N15FPS1", 15, 66}, SpeedCase{"N20FPS1", 20, 50}),
                         [](const auto& info) { return std::string(info.param.item); });

struct OpacityCase {
    const char* item;
    // The stored alpha from 0 to 255, listed as it is because it is not always the exact share:
    // the 20% item stores 52, while a fifth of 255 is 51.
    int value;
};

class OpacityCommand : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityCommand, SetsTheWindowsAlpha)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    // The value that N201 sets, so that case clicks the opacity already in force.
    saved.Opacity = 52;  // "20%"
    h.WriteSettingsFile(saved);
    ASSERT_TRUE(h.Start());
    h.Trigger(GetParam().item);
    EXPECT_EQ(h.Form().Settings().Opacity, GetParam().value);
    // Neighbouring alpha values lie 1/255, about 0.0039, apart. A tolerance of 0.001 forgives
    // rounding but not a value that is off by one.
    EXPECT_NEAR(h.Form().windowOpacity(), GetParam().value / 255.0, 1e-3);
    EXPECT_EQ(h.CheckedIn("Opacity1"), h.Item(GetParam().item)->text());
}

INSTANTIATE_TEST_SUITE_P(Values, OpacityCommand,
                         ::testing::Values(OpacityCase{"N101", 25}, OpacityCase{"N201", 52}, OpacityCase{"N301", 77},
                                           OpacityCase{"N401", 106}, OpacityCase{"N501", 128},
                                           OpacityCase{"N601", 155}, OpacityCase{"N701", 180},
                                           OpacityCase{"N801", 207}, OpacityCase{"N901", 237},
                                           OpacityCase{"N1001", 255}),
                         [](const auto& info) { return std::string(info.param.item); });

// The stricter form of the last opacity case: 255 must come out as exactly 1.0, where the
// tolerance above would let 0.9995 pass.
TEST(MenuCommands, HundredPercentIsFullyOpaque)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.Opacity = 128;
    h.WriteSettingsFile(saved);
    ASSERT_TRUE(h.Start());
    h.Trigger("N1001");
    EXPECT_DOUBLE_EQ(h.Form().windowOpacity(), 1.0);
}

// --- plain check items and commands

TEST(MenuCommands, StayOnTopToggles)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    MainWindow& form = h.Form();
    // Staying on top is the default, so the first click turns it off.
    h.Trigger("StayonTop1");
    EXPECT_EQ(form.Settings().StayOnTop, 0);
    EXPECT_FALSE(h.Item("StayonTop1")->isChecked());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags are changed, so the command has to show it again; both
    // directions are checked.
    EXPECT_TRUE(form.isVisible());
    h.Trigger("StayonTop1");
    EXPECT_NE(form.Settings().StayOnTop, 0);
    EXPECT_TRUE(h.Item("StayonTop1")->isChecked());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.isVisible());
}

// The stored entry, the mark and the setting have to move together, on the way in and on the way
// out.
TEST(MenuCommands, AutoRunWritesAndRemovesTheStartEntry)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    EXPECT_FALSE(h.Store->UserEntry().has_value());
    h.Trigger("AutoRun1");
    // The path that the harness passes to the window as its own program path.
    EXPECT_EQ(h.Store->UserEntry(), "/opt/sorvane/bin/sorvane");
    EXPECT_TRUE(h.Item("AutoRun1")->isChecked());
    EXPECT_NE(h.Form().Settings().AutoRunEnabled, 0);
    h.Trigger("AutoRun1");
    EXPECT_FALSE(h.Store->UserEntry().has_value());
    EXPECT_FALSE(h.Item("AutoRun1")->isChecked());
    EXPECT_EQ(h.Form().Settings().AutoRunEnabled, 0);
}

// A saved setting against what the autostart store already holds; the four cases cover each
// combination.
struct AutoRunStartCase {
    bool setting;
    bool entryBefore;
};

class AutoRunAtStart : public ::testing::TestWithParam<AutoRunStartCase> {};

// The setting wins over the store: with it on, an entry exists after the start whether or not
// there was one before, and with it off an old entry is removed.
TEST_P(AutoRunAtStart, TheEntryFollowsTheSetting)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.AutoRunEnabled = GetParam().setting ? 1 : 0;
    h.WriteSettingsFile(saved);
    // An entry with another path, put in the store before the window exists. The test asks only
    // whether an entry remains, not which path it holds.
    if (GetParam().entryBefore) h.Store->WriteString(RegistryLocation::CurrentUser, RunKeyPathFor(AutoRunKind::Run), "Sorvane", "/old/place/sorvane");
    ASSERT_TRUE(h.Start());
    EXPECT_EQ(h.Store->UserEntry().has_value(), GetParam().setting);
    EXPECT_EQ(h.Item("AutoRun1")->isChecked(), GetParam().setting);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoRunAtStart,
                         ::testing::Values(AutoRunStartCase{true, false}, AutoRunStartCase{true, true},
                                           AutoRunStartCase{false, false}, AutoRunStartCase{false, true}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores, so the two flags are spelled out: true and false give
                             // "OnWithoutEntry".
                             return std::string(info.param.setting ? "On" : "Off") +
                                    (info.param.entryBefore ? "WithEntry" : "WithoutEntry");
                         });

TEST(MenuCommands, HelpPageOpensTheProductsPage)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    h.Trigger("Talvork1");
    EXPECT_EQ(h.Calls.Pages, std::vector<std::string>{"/sorvane.htm"});
    // Opening the page must leave the gadget running: the loop is turned for 50 ms and no request
    // to end may arrive.
    EXPECT_FALSE(h.QuitRequested());
}

TEST(MenuCommands, MinimizeMinimisesTheWindow)
{
    MainWindowHarness h(2);
    ASSERT_TRUE(h.Start());
    h.Trigger("Minimize1");
    // Tested as a bit, because the window state is a set of flags and may hold others beside this
    // one.
    EXPECT_TRUE(h.Form().windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(h.QuitRequested());
}

}  // namespace

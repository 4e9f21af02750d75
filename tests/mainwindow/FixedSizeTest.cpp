// The window's smallest and largest sizes are its size, at every layout and after its platform
// window is made anew: a tiling window manager floats it at that size only while they agree.
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// The widget's and the platform window's (what the window manager is told) sizes, the same.
void ExpectFixedAt(MainWindow& window, QSize size)
{
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);
    const QWindow* platformWindow = window.windowHandle();
    ASSERT_NE(platformWindow, nullptr);
    EXPECT_EQ(platformWindow->minimumSize(), size);
    EXPECT_EQ(platformWindow->maximumSize(), size);
}

TEST(FixedSize, FollowsEveryLayoutAndStayOnTop)
{
    MainWindowHarness h(6);
    h.Monitors = {QRect(0, 0, 1920, 400)};
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();
    ExpectFixedAt(window, QSize(690, 390));

    struct Step {
        MenuItem Item;
        QSize Size;
    };
    // Each changes the layout from the one before: columns of two rows, rows, small, one gauge.
    const Step steps[] = {
        {MenuItem::Rows, QSize(1380, 220)},
        {MenuItem::Small, QSize(690, 110)},
        {MenuItem::ProcessorUsage, QSize(115, 110)},
        {MenuItem::AllCoreUsage, QSize(690, 110)},
        {MenuItem::Normal, QSize(1380, 220)},
        {MenuItem::Columns, QSize(690, 390)},
        // Stay on Top off and on: the platform window is made again with the other flags.
        {MenuItem::StayOnTop, QSize(690, 390)},
        {MenuItem::StayOnTop, QSize(690, 390)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(MenuCaption(step.Item));
        h.Trigger(step.Item);
        MainWindowHarness::Pump();
        ExpectFixedAt(window, step.Size);
    }
}

TEST(FixedSize, HoldsForTheWindowAsDesignedWhenTheGaugesCannotRun)
{
    MainWindowHarness h(4);
    h.Cpu->Failure = "Cannot read /proc/stat: Permission denied";
    ASSERT_EQ(h.Start(), StartOutcome::NoGauges);
    ExpectFixedAt(h.Window(), QSize(577, 532));
}

}  // namespace

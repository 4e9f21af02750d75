// The Qt main window on a real X display, with 64 gauges in their own X window: once running, a
// sampling frame that moves every needle and redraws every usage number allocates nothing on the
// window's thread, and neither do the frames between samples. Skipped without an X display.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/gauges/GaugeArea.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// Even cores at load, odd ones at 100 - load: every needle moves and changes colour band from one
// second to the next while the processor's figure in the title stays at 50.
std::vector<double> PairedLoads(int cores, double load)
{
    std::vector<double> loads;
    for (int core = 0; core < cores; ++core)
        loads.push_back(core % 2 == 0 ? load : 100.0 - load);
    return loads;
}

long long DrawCounts(const MainWindow& window)
{
    long long draws = 0;
    for (int gauge = 0; gauge < window.Behaviour().CoreCount(); ++gauge)
        draws += window.Gauges()->Board().Gauge(gauge).DrawCount();
    return draws;
}

// Runs each firing of the window's frame timer, as it comes, and counts what it allocates on
// this thread; before each sampling frame the processor takes the next loads.
class CountedFrames final : public QObject {
public:
    CountedFrames(MainWindowHarness& harness, int cores) : h_(harness), cores_(cores) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer || watched != h_.Window().FrameTimer()) return false;
        const bool sampling = h_.Window().Behaviour().IsAsleep() || h_.Window().Behaviour().Motion().FrameIndex() == 0;
        if (sampling) {
            const double loads[] = {15.0, 80.0, 40.0, 95.0, 5.0, 60.0};
            h_.Cpu->SetLoad(PairedLoads(cores_, loads[Samples % std::size(loads)]));
            ++Samples;
        }
        // The first samples settle what is made once: pictures, texts, Qt's caches.
        const bool measured = Samples > WarmUpSamples;
        const long long draws = DrawCounts(h_.Window());
        const std::uint64_t before = alloc_count::ThisThread();
        watched->event(event);
        const std::uint64_t made = alloc_count::ThisThread() - before;
        if (measured) {
            PerFrame += std::to_string(made) + (sampling ? "s " : " ");
            Made += made;
            ++Frames;
            Draws += DrawCounts(h_.Window()) - draws;
        }
        return true;
    }

    static constexpr int WarmUpSamples = 2;
    int Samples = 0;
    int Frames = 0;
    long long Draws = 0;
    std::uint64_t Made = 0;
    std::string PerFrame;

private:
    MainWindowHarness& h_;
    int cores_;
};

TEST(FrameAllocations, FramesOf64MovingGaugesAllocateNothing)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    constexpr int Cores = 64;
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "Small" : "Normal");
        MainWindowHarness h(Cores);
        h.Monitors = {QRect(0, 0, 3840, 2160)};
        GaugeSettings settings;
        settings.LayoutRows = ChoiceOn;
        settings.StayOnTop = 0;
        settings.FramesPerSecond = 10;
        settings.GrayHand = ChoiceOff;
        settings.SmallSize = small ? ChoiceOn : ChoiceOff;
        settings.WindowLeft = 0;
        settings.WindowTop = 0;
        settings.ShowNumber = 1;
        settings.ShowScale = 1;
        settings.ShowUsage = 1;
        h.WriteSettingsFile(settings);
        ASSERT_EQ(h.Start(), StartOutcome::Running);
        CountedFrames frames(h, Cores);
        h.Window().FrameTimer()->installEventFilter(&frames);
        // Three whole sampling cycles measured.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.Samples > CountedFrames::WarmUpSamples + 3; }, 20'000));
        h.Window().FrameTimer()->removeEventFilter(&frames);

        EXPECT_EQ(h.Window().UsageLabel()->text(), "50");
        // Every gauge was drawn in every measured frame, or the frames showed nothing.
        EXPECT_GE(frames.Draws, static_cast<long long>(frames.Frames) * Cores);
        EXPECT_EQ(frames.Made, 0u) << "allocations per frame (s: a sampling frame): " << frames.PerFrame;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The real display when there is one; without it the test skips on Qt's offscreen one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

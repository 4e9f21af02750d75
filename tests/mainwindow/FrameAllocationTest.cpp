// The Qt main window on a real X display, with 64 gauges in their own X window: once running, a
// sampling frame that moves every needle and redraws every usage number and the title's figure
// allocates nothing on the window's thread, and neither do the frames between samples; the
// figure on screen is then Qt's painting of it. The figure is handed to the server only while
// somebody can see it. Skipped without an X display.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/UsageFigure.h"
#include "desktop/qt/gauges/GaugeWidget.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// Every core at load: every needle moves and changes colour band from one second to the next, and
// so does the processor's figure in the title.
constexpr double Loads[] = {15.0, 80.0, 40.0, 95.0, 5.0, 60.0};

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
    // steady: every core at the same load all along, so the gadget sleeps from sample to sample.
    CountedFrames(MainWindowHarness& harness, int cores, bool steady = false)
        : h_(harness), cores_(cores), steady_(steady)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer || watched != h_.Window().FrameTimer()) return false;
        const bool sampling = h_.Window().Behaviour().IsAsleep() || h_.Window().Behaviour().Motion().FrameIndex() == 0;
        if (sampling) {
            const double load = steady_ ? Loads[0] : Loads[Samples % std::size(Loads)];
            h_.Cpu->SetLoad(std::vector<double>(static_cast<std::size_t>(cores_), load));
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
    bool steady_;
};

// The gauges in rows with their numbers, scales and coloured needles, the window at the top left of
// a screen that holds all 64.
StartOutcome StartAtTopLeft(MainWindowHarness& h, int framesPerSecond, bool small)
{
    h.Monitors = {QRect(0, 0, 3840, 2160)};
    GaugeSettings settings;
    settings.LayoutRows = ChoiceOn;
    settings.StayOnTop = 0;
    settings.FramesPerSecond = framesPerSecond;
    settings.GrayHand = ChoiceOff;
    settings.SmallSize = small ? ChoiceOn : ChoiceOff;
    settings.WindowLeft = 0;
    settings.WindowTop = 0;
    settings.ShowNumber = 1;
    settings.ShowScale = 1;
    settings.ShowUsage = 1;
    h.WriteSettingsFile(settings);
    return h.Start();
}

// The figure the X server shows is the one Qt paints for the current text, pixel for pixel.
void ExpectFigureOnScreen(MainWindow& window)
{
    ASSERT_TRUE(window.Figure().HasOwnWindow());
    const QString text = window.UsageText();
    QLabel* label = window.UsageLabel();
    const QRect box(label->mapTo(&window, QPoint(0, 0)), label->size());
    // The title panel onto the screen, wherever the 64 gauges reach: what comes into sight is
    // drawn again on the server's word.
    const QRect screen = window.screen()->geometry();
    window.move(std::min(window.x(), screen.right() + 1 - box.right() - 1),
        std::min(window.y(), screen.bottom() + 1 - box.bottom() - 1));
    QTest::qWait(300);
    ASSERT_TRUE(screen.contains(box.translated(window.pos())));
    const QImage shown = window.screen()
                             ->grabWindow(window.winId(), box.x(), box.y(), box.width(), box.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    label->setText(text);
    const QImage painted = window.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != painted.pixel(x, y);
    EXPECT_EQ(differing, 0) << "of " << shown.width() * shown.height() << " pixels showing " << text.toStdString();
}

TEST(FrameAllocations, FramesOf64MovingGaugesAllocateNothing)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    constexpr int Cores = 64;
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "Small" : "Normal");
        MainWindowHarness h(Cores);
        ASSERT_EQ(StartAtTopLeft(h, 10, small), StartOutcome::Running);
        CountedFrames frames(h, Cores);
        h.Window().FrameTimer()->installEventFilter(&frames);
        // Three whole sampling cycles measured.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.Samples > CountedFrames::WarmUpSamples + 3; }, 20'000));
        h.Window().FrameTimer()->removeEventFilter(&frames);

        // Every gauge was drawn in every measured frame, or the frames showed nothing.
        EXPECT_GE(frames.Draws, static_cast<long long>(frames.Frames) * Cores);
        EXPECT_EQ(frames.Made, 0u) << "allocations per frame (s: a sampling frame): " << frames.PerFrame;
        EXPECT_TRUE(std::find(std::begin(Loads), std::end(Loads), h.Window().UsageText().toDouble()) != std::end(Loads))
            << h.Window().UsageText().toStdString();
        ExpectFigureOnScreen(h.Window());
    }
}

TEST(FrameAllocations, SamplingFramesOfASleepingGadgetAllocateNothing)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    constexpr int Cores = 64;
    MainWindowHarness h(Cores);
    ASSERT_EQ(StartAtTopLeft(h, 20, false), StartOutcome::Running);
    CountedFrames frames(h, Cores, true);
    h.Window().FrameTimer()->installEventFilter(&frames);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.Samples > CountedFrames::WarmUpSamples + 3; }, 20'000));
    h.Window().FrameTimer()->removeEventFilter(&frames);

    // Asleep: the timer fired once a sample, not twenty times.
    EXPECT_LE(frames.Frames, 4);
    EXPECT_EQ(frames.Made, 0u) << "allocations per frame (s: a sampling frame): " << frames.PerFrame;
}

TEST(UsageFigure, NothingIsHandedOverForNobodyAndTheFigureShowsAsItStandsWhenSeen)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    MainWindowHarness h(2);
    h.Cpu->SetLoad({20.0, 20.0});
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    const UsageFigure& figure = h.Window().Figure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Window().UsageText() == "20" && figure.PresentCount() > 0; }, 5'000));

    h.Window().hide();
    QTest::qWait(50);
    const long long handedOver = figure.PresentCount();
    const int samples = h.Cpu->Samples;
    h.Cpu->SetLoad({70.0, 90.0});
    // Two samples of the new load, neither told to a hidden panel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Cpu->Samples >= samples + 2; }, 5'000));
    EXPECT_EQ(h.Window().UsageText(), "20");
    EXPECT_EQ(figure.PresentCount(), handedOver) << "handed over while hidden";

    h.Window().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.Window().UsageText() == "80"; }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return figure.PresentCount() > handedOver; }, 5'000));
    ExpectFigureOnScreen(h.Window());
}

}  // namespace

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

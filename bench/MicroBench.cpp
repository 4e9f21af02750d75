// Micro-benchmarks of the work a frame and a sample do: reading the processor statistics, one
// needle turn with the repaint it causes (and the turned drawing alone), the same needle turn
// put together by the gadget's own compositor, one usage number on a face, and every gauge
// picture drawn for a desktop scale.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTransform>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "compositor/GaugeBoard.h"
#include "compositor/GaugeCell.h"
#include "compositor/CellCanvas.h"
#include "gauge/FrameTick.h"
#include "tests/reference/GaugeArtwork.h"
#include "tests/reference/GaugeGrid.h"
#include "tests/reference/GaugeView.h"
#include "desktop/qt/Artwork.h"
#include "sampling/CoreCounters.h"
#include "linux/ProcStatSource.h"
#include "tests/reference/QtGauge.h"

namespace {

// The statistics file of a machine with the given number of processors, shaped as the kernel
// writes it, interrupt line and all.
std::string ProcStatText(int processors)
{
    std::string text = "cpu  4705 356 584 3699176 23060 0 277 0 0 0\n";
    for (int i = 0; i < processors; ++i)
        text += "cpu" + std::to_string(i) + " " + std::to_string(1393280 + i * 7) + " 32966 572056 " +
                std::to_string(13343292 + i * 13) + " 6130 0 17875 0 0 0\n";
    text += "intr 114930548";
    for (int i = 0; i < 400; ++i) text += i % 7 == 0 ? " 113" : " 0";
    text +=
        "\nctxt 1990473\nbtime 1062191376\nprocesses 2915\nprocs_running 1\nprocs_blocked 0\n"
        "softirq 183433 0 21755 12 39 0 0 0 96867 0 64760\n";
    return text;
}

void BM_SampleCounters(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/stat";
    {
        std::ofstream out(path, std::ios::binary);
        out << ProcStatText(static_cast<int>(state.range(0)));
    }
    auto source = ConnectPerformanceService(path);
    CounterTable table{};
    for (auto _ : state) benchmark::DoNotOptimize(SampleCounters(*source, table));
}
BENCHMARK(BM_SampleCounters)->Arg(2)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_SampleCountersOfThisMachine(benchmark::State& state)
{
    auto source = ConnectPerformanceService();
    CounterTable table{};
    for (auto _ : state) benchmark::DoNotOptimize(SampleCounters(*source, table));
}
BENCHMARK(BM_SampleCountersOfThisMachine)->Unit(benchmark::kMicrosecond);

// A gauge view on its own, set up as the main window sets up each of its gauges, and a host
// that draws for the frame tick as the window does.
class OneGauge final : public FrameTickHost {
public:
    explicit OneGauge(double scale) : View(*Grid.NewView())
    {
        SetDialFace(View, true, 7);
        SetStartingNeedle(View);
        View.SetScale(scale);
        const QSize size(static_cast<int>(230 * scale), static_cast<int>(170 * scale));
        View.SetGeometry(QRect(QPoint(0, 0), size));
        View.SetVisible(true);
        Grid.resize(size);
        Grid.show();
        Repaint();
        PaintsAtStart = View.PaintCount();
        Settings.GrayHand = ChoiceOff;
        Settings.FramesPerSecond = 20;
        Settings.ShowUsage = 1;
        Tick.SetCoreCount(4);
    }

    // Whatever the last change asked to repaint is painted now.
    void Repaint() { QCoreApplication::processEvents(); }

    int SampleCounters() override { return 4; }
    Percentage CoreUsagePercent(int) override { return 0; }
    void ShowNeedle(int, float angle, int band, bool bandChanged) override
    {
        View.BeginUpdate();
        if (bandChanged) SetBandPictures(View, band);
        View.SetAngle(angle);
        View.EndUpdate();
        View.Changed();
    }
    void ShowUsageReadout(int, bool erase, bool draw, Percentage value) override
    {
        ShowUsageNumber(View, erase, draw, value);
    }
    void ShowTitle(long long) override {}
    void ReportSampleError(const std::string&) override {}

    GaugeGrid Grid;
    GaugeView& View;
    long long PaintsAtStart = 0;
    GaugeSettings Settings;
    FrameTick Tick{Settings, *this};
};

// Steps a reading across 0 to 100 by step, has the tick draw it with draw and repaints after
// each step; reports how many paints a step caused.
template <typename Draw>
void Sweep(benchmark::State& state, OneGauge& gauge, Percentage step, Draw draw)
{
    Percentage x = 0;
    for (auto _ : state) {
        x += step;
        if (x > 100) x -= 100;
        draw(x);
        gauge.Repaint();
    }
    state.counters["paints/step"] = benchmark::Counter(
        static_cast<double>(gauge.View.PaintCount() - gauge.PaintsAtStart), benchmark::Counter::kAvgIterations);
}

// A needle sweeping across the dial in steps of a 20-frames-per-second cycle, crossing the
// colour bands on the way.
void BM_UpdateNeedle(benchmark::State& state)
{
    OneGauge gauge(state.range(0) == 0 ? 1.0 : 0.5);
    Sweep(state, gauge, 1.7L, [&](Percentage x) { gauge.Tick.UpdateNeedle(0, x); });
}
BENCHMARK(BM_UpdateNeedle)->ArgName("small")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Qt's own cost of the one drawing every moving needle needs each frame: the needle picture
// turned to a new angle with smooth sampling and blended onto bands of face 80 rows high, as the
// gauges draw it, and nothing else.
void BM_TurnedNeedleAlone(benchmark::State& state)
{
    const double scale = state.range(0) == 0 ? 1.0 : 0.5;
    const QImage needle = GaugePictures()[static_cast<std::size_t>(NeedleGray)].Picture.convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    QImage band(230, GaugeView::BandRows, QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::black);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    double angle = -60.0;
    for (auto _ : state) {
        angle += 1.37;
        if (angle > 60.0) angle -= 120.0;
        QTransform t = QTransform::fromScale(scale, scale);
        t.translate(115.0, 137.0);
        t.rotate(-angle);
        t.translate(-needle.width() / 2.0, -(needle.height() + 16.0));
        const QRect box = t.mapRect(QRectF(needle.rect())).toAlignedRect();
        for (int top = box.top(); top <= box.bottom(); top += GaugeView::BandRows) {
            painter.setTransform(t * QTransform::fromTranslate(0, -top));
            painter.drawImage(0, 0, needle);
        }
    }
}
BENCHMARK(BM_TurnedNeedleAlone)->ArgName("small")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same gauge put together by the compositor into a picture the size of its cell, standing
// for the window's pixels: what the frame tick asks for drawn at once, the face put back under
// the needle's old box, the needle turned, the hub above it.
class OneCompositedGauge final : public FrameTickHost {
public:
    explicit OneCompositedGauge(double scale)
    {
        SetUpLikeTheWindow(Gauge, scale);
        Target = Picture(Gauge.Cell().Width, Gauge.Cell().Height);
        Gauge.Render(Target, nullptr);
        Settings.GrayHand = ChoiceOff;
        Settings.FramesPerSecond = 20;
        Tick.SetCoreCount(4);
    }

    int SampleCounters() override { return 4; }
    Percentage CoreUsagePercent(int) override { return 0; }
    void ShowNeedle(int, float angle, int band, bool bandChanged) override
    {
        if (bandChanged) Gauge.SetBand(GadgetArtwork().Bands[static_cast<std::size_t>(band - 1)]);
        Gauge.SetAngle(angle);
        Changed.Clear();
        Gauge.Render(Target, &Changed);
        Rectangles += static_cast<long long>(Changed.Count());
    }
    void ShowUsageReadout(int, bool, bool, Percentage) override {}
    void ShowTitle(long long) override {}
    void ReportSampleError(const std::string&) override {}

    GaugeCell Gauge;
    Picture Target;
    ChangedRects Changed{8};
    long long Rectangles = 0;
    GaugeSettings Settings;
    FrameTick Tick{Settings, *this};
};

// One needle move, Normal and Small: the sweep of BM_UpdateNeedle through the compositor.
void BM_CompositorNeedleMove(benchmark::State& state)
{
    OneCompositedGauge gauge(state.range(0) == 0 ? 1.0 : 0.5);
    Percentage x = 0;
    for (auto _ : state) {
        x += 1.7L;
        if (x > 100) x -= 100;
        gauge.Tick.UpdateNeedle(0, x);
    }
    benchmark::DoNotOptimize(gauge.Target.Row(0));
    state.counters["rects/step"] =
        benchmark::Counter(static_cast<double>(gauge.Rectangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CompositorNeedleMove)->ArgName("small")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Where a frame's pieces go, as the gauges' X window hands them over: pictures in one room of
// shared memory, drawn into from its start again when it fills up.
class PieceMemory final : public PieceRoom {
public:
    Picture& PieceFor(const PixelRect& area, std::span<const RowSpan>) override
    {
        const auto size = static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height);
        if (used_ + size > memory_.size()) used_ = 0;
        pieces_[next_] = Picture::View(memory_.data() + used_, area.Width, area.Height, area.Width);
        used_ += size;
        Picture& piece = pieces_[next_];
        next_ = (next_ + 1) % pieces_.size();
        return piece;
    }
    void Fill(const PixelRect&, std::uint32_t) override {}

private:
    std::vector<std::uint32_t> memory_ = std::vector<std::uint32_t>(std::size_t(1) << 20);
    std::size_t used_ = 0;
    std::array<Picture, 128> pieces_;
    std::size_t next_ = 0;
};

// A frame of 64 gauges whose needles all move, Normal and Small, through pieces as the gadget
// draws them on X11: each needle a step of 0.3 to 2.2 degrees a frame (its own pace), sweeping
// the dial and crossing the colour bands. What the turned needles and their spans cost a frame.
void BM_CompositorFrameOf64(benchmark::State& state)
{
    const double scale = state.range(0) == 0 ? 1.0 : 0.5;
    CellCanvas sheet(64);
    GaugeCell probe;
    SetUpLikeTheWindow(probe, scale);
    const PixelRect cell = probe.Cell();
    for (int i = 0; i < 64; ++i) {
        GaugeCell& gauge = sheet.Gauge(i);
        SetUpLikeTheWindow(gauge, scale);
        gauge.SetCell((i % 8) * cell.Width, (i / 8) * cell.Height);
    }
    sheet.SetShownCount(64);
    sheet.SetTargetSize(8 * cell.Width, 8 * cell.Height);
    PieceMemory room;
    ChangedRects changed(128);
    sheet.RenderPieces(room, changed);
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 64; ++i) {
            // A triangle wave across the dial, 0 to 120 degrees of travel.
            const double travel = std::fmod(frame * (0.3 + 0.3 * (i % 7)) + i * 7.3, 240.0);
            const double fromLeft = travel > 120.0 ? 240.0 - travel : travel;
            GaugeCell& gauge = sheet.Gauge(i);
            gauge.SetBand(GadgetArtwork().Bands[fromLeft < 72.0 ? 0 : fromLeft < 102.0 ? 1 : 2]);
            gauge.SetAngle(static_cast<float>(60.0 - fromLeft));
        }
        sheet.RenderPieces(room, changed);
    }
    long long pixels = 0;
    for (int i = 0; i < 64; ++i) pixels += sheet.Gauge(i).DrawnPixels();
    state.counters["pixels/gauge"] =
        benchmark::Counter(static_cast<double>(pixels) / 64.0 / static_cast<double>(frame + 1));
}
BENCHMARK(BM_CompositorFrameOf64)->ArgName("small")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawUsageReadout(benchmark::State& state)
{
    OneGauge gauge(1.0);
    Sweep(state, gauge, 7.3L, [&](Percentage x) { gauge.Tick.DrawUsageReadout(0, x); });
}
BENCHMARK(BM_DrawUsageReadout)->Unit(benchmark::kMicrosecond);

// Every gauge picture drawn and premultiplied for a desktop scale, as a front-end makes them at
// start-up and when the window moves to a monitor of another scale; the argument is percent.
void BM_DrawGaugePictures(benchmark::State& state)
{
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    for (auto _ : state) {
        GaugeArt art = DrawnGaugeArt(scale);
        benchmark::DoNotOptimize(art.ScaleDial.Row(0));
    }
}
BENCHMARK(BM_DrawGaugePictures)->ArgName("percent")->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Only the drawing is measured here, not a display server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The real main window, fed by a scripted processor, with the frame timer watched from outside.
#include "bench/DisplayCase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/MainWindow.h"
#include "bench/AllocationCounter.h"
#include "bench/ProcessMeter.h"
#include "bench/ScriptedPorts.h"
#include "desktop/qt/gauges/GaugeWidget.h"

namespace {

// Times every frame of the window's timer and counts what the frame allocates on this thread,
// and counts the gauge views' repaints.
class FrameWatch final : public QObject {
public:
    // Room for 100,000 frames is set aside at once, so that up to then storing a duration adds no
    // allocation to the process's count.
    FrameWatch(const MainWindow& form) : Form(form) { Durations.reserve(100'000); }

    // Delivers the timer's event itself, so that the whole frame runs between the two readings.
    // Whether the frame samples is asked beforehand, because running the frame can change the
    // state that tells. Other events, and timers other than the frame timer, pass through
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer || watched != Form.FrameTimer()) return false;
        // A sleeping timer wakes for the sampling frame.
        const bool sampling = Form.Behaviour().IsAsleep() || Form.Behaviour().Motion().FrameIndex() == 0;
        // The allocation readings enclose the clock readings, and the duration is stored after
        // both, so the bookkeeping does not count towards the frame.
        const std::uint64_t before = alloc_count::ThisThread();
        const auto start = std::chrono::steady_clock::now();
        watched->event(event);
        const auto stop = std::chrono::steady_clock::now();
        const std::uint64_t allocs = alloc_count::ThisThread() - before;
        // Frames outside the measured time still run; they are just not recorded.
        if (Measuring) {
            Durations.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            if (sampling) {
                SamplingAllocs += allocs;
                ++SamplingFrames;
            } else {
                OtherAllocs += allocs;
                ++OtherFrames;
            }
        }
        // The event has been handled above; returning false would make Qt run the same frame
        // twice.
        return true;
    }

    // Held by reference, so the window must outlive this watch.
    const MainWindow& Form;
    bool Measuring = false;
    std::vector<double> Durations;
    // Sampling frames are kept apart so that their allocations do not blur the average of the
    // other frames.
    std::uint64_t SamplingAllocs = 0, OtherAllocs = 0, SamplingFrames = 0, OtherFrames = 0;
};

// Every time a gauge was drawn on, all gauges together.
std::uint64_t ViewPaints(const MainWindow& form)
{
    // A running total; RunDisplayCase takes it at both ends of the measurement and uses the
    // difference.
    std::uint64_t paints = 0;
    for (int i = 0; i < form.Behaviour().CoreCount(); ++i)
        paints += static_cast<std::uint64_t>(form.Gauges()->Board().Gauge(i).DrawCount());
    return paints;
}

// Every pixel drawn on a gauge, all gauges together.
std::uint64_t DrawnPixels(const MainWindow& form)
{
    std::uint64_t pixels = 0;
    for (int i = 0; i < form.Behaviour().CoreCount(); ++i)
        pixels += static_cast<std::uint64_t>(form.Gauges()->Board().Gauge(i).DrawnPixels());
    return pixels;
}

// Takes a copy, so sorting leaves the caller's frames in order. No values give 0.
double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: the median of 5 values is at 0.5 * 4 + 0.5 = 2.5, cut to index
    // 2; the 0.99 share of 200 values is at index 197.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// "cores=4,fps=10" gives two entries. An item without '=' is dropped, a repeated key keeps its
// last value, and further '=' signs stay in the value.
std::map<std::string, std::string> Fields(const std::string& text, char separator)
{
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, separator)) {
        const auto eq = item.find('=');
        if (eq != std::string::npos) fields[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return fields;
}

}  // namespace

std::string DisplayCase::Text() const
{
    // The keys and words must stay those that FromText looks for.
    std::ostringstream out;
    out << "cores=" << Cores << ",size=" << (Small ? "small" : "normal") << ",fps=" << Fps
        << ",mode=" << (ProcessorMode ? "processor" : "cores") << ",load=" << (Steady ? "steady" : "moving")
        << ",window=" << (Minimised ? "minimised" : "shown");
    if (Scale != 1.0) out << ",scale=" << Scale;
    return out.str();
}

DisplayCase DisplayCase::FromText(const std::string& text)
{
    const auto f = Fields(text, ',');
    // A key that is absent leaves the default. For the two-way settings any word but the one
    // tested counts as the other choice, while a number that cannot be parsed makes stoi or stod
    // throw.
    DisplayCase c;
    if (f.count("cores")) c.Cores = std::stoi(f.at("cores"));
    if (f.count("size")) c.Small = f.at("size") == "small";
    if (f.count("fps")) c.Fps = std::stoi(f.at("fps"));
    if (f.count("mode")) c.ProcessorMode = f.at("mode") == "processor";
    if (f.count("load")) c.Steady = f.at("load") == "steady";
    if (f.count("window")) c.Minimised = f.at("window") == "minimised";
    if (f.count("scale")) c.Scale = std::stod(f.at("scale"));
    // The negated form also rejects a NaN, which stod accepts.
    if (!(c.Scale >= 1.0 && c.Scale <= 5.0)) throw std::invalid_argument("scale must be 1 to 5");
    if (c.Cores < 1 || c.Cores > MaxCores) throw std::invalid_argument("cores must be 1 to 64");
    if (c.Fps != 1 && c.Fps != 2 && c.Fps != 5 && c.Fps != 10 && c.Fps != 15 && c.Fps != 20)
        throw std::invalid_argument("fps must be 1, 2, 5, 10, 15 or 20");
    return c;
}

std::string DisplayResult::Line() const
{
    // The stream's default precision keeps six significant digits, so 12.3456789 travels as
    // 12.3457; the integer counts are written in full.
    std::ostringstream out;
    out << "seconds=" << Seconds << " cpu=" << CpuPercent << " xcpu=" << XServerPercent << " rss=" << PeakRssMb
        << " frames=" << Frames << " tick_median=" << TickMedianUs << " tick_p99=" << TickP99Us
        << " tick_allocs=" << TickAllocsPerFrame << " sampling_allocs=" << SamplingTickAllocs
        << " process_allocs=" << ProcessAllocsPerFrame << " repaints=" << ViewRepaints
        << " repaints_per_s=" << ViewRepaintsPerSecond << " wakeups_per_s=" << WakeUpsPerSecond
        << " requests_per_frame=" << RequestsPerFrame << " requests_per_drawn_gauge=" << RequestsPerDrawnGauge
        << " pixels_per_drawn_gauge=" << PixelsPerDrawnGauge;
    return out.str();
}

// Reads back what Line writes, so a key renamed in one must be renamed in the other.
DisplayResult DisplayResult::FromLine(const std::string& line)
{
    const auto f = Fields(line, ' ');
    // An absent key reads as 0. Counts pass through double too, which is exact up to 2^53.
    auto number = [&f](const char* key) { return f.count(key) ? std::stod(f.at(key)) : 0.0; };
    DisplayResult r;
    r.Seconds = number("seconds");
    r.CpuPercent = number("cpu");
    // 0 would claim an idle X server, so an absent value becomes -1, the mark for unread.
    r.XServerPercent = f.count("xcpu") ? number("xcpu") : -1;
    r.PeakRssMb = number("rss");
    r.Frames = static_cast<std::uint64_t>(number("frames"));
    r.TickMedianUs = number("tick_median");
    r.TickP99Us = number("tick_p99");
    r.TickAllocsPerFrame = number("tick_allocs");
    r.SamplingTickAllocs = number("sampling_allocs");
    r.ProcessAllocsPerFrame = number("process_allocs");
    r.ViewRepaints = static_cast<std::uint64_t>(number("repaints"));
    r.ViewRepaintsPerSecond = number("repaints_per_s");
    r.WakeUpsPerSecond = number("wakeups_per_s");
    r.RequestsPerFrame = number("requests_per_frame");
    r.RequestsPerDrawnGauge = number("requests_per_drawn_gauge");
    r.PixelsPerDrawnGauge = number("pixels_per_drawn_gauge");
    return r;
}

// Runs one case inside the calling process, which needs its QApplication beforehand. Two timers
// set before the event loop mark the start and end of the measurement; the averages are worked out
// after the loop.
DisplayResult RunDisplayCase(const DisplayCase& which, double warmupSeconds, double measuredSeconds)
{
    // Declared before the window, so the folder is removed only after the window has gone.
    QTemporaryDir documents;
    if (!documents.isValid()) throw std::runtime_error("no temporary folder for the settings");

    MainWindow form(ScriptedPorts(which, documents.path().toStdString()), QuietServices());
    // A differing core count would put the figures under the wrong case.
    if (form.Start() != StartOutcome::Running || form.Behaviour().CoreCount() != which.Cores)
        throw std::runtime_error("the main window did not start");

    if (which.Minimised) {
        form.showMinimized();
        // A window manager takes a minimised window off the screen; the benchmark's display may
        // have none, so it does the manager's part itself.
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_unmap_window(x11->connection(), static_cast<xcb_window_t>(form.windowHandle()->winId()));
            // xcb holds requests back in a buffer; the flush sends this one now.
            xcb_flush(x11->connection());
        }
    }

    FrameWatch watch(form);
    form.FrameTimer()->installEventFilter(&watch);

    const char* display = std::getenv("DISPLAY");
    const pid_t xserver = FindXServer(display ? display : "");

    // Filled in by the two callbacks below, which capture by reference, so these must live until
    // the event loop has returned.
    long long cpu0 = 0, x0 = 0;
    std::uint64_t process0 = 0, paints0 = 0, paints1 = 0, requests0 = 0, requests1 = 0, pixels0 = 0, pixels1 = 0;
    QElapsedTimer wall;
    // Both timers count from here: a warm-up of 2 s and 10 s of measuring fire at 2000 and 12000
    // ms. Either may fire late, so the clock started here gives the real span.
    QTimer::singleShot(static_cast<int>(warmupSeconds * 1000), [&] {
        watch.Measuring = true;
        process0 = alloc_count::Process();
        x0 = ProcessCpuNs(xserver);
        // Read after the X server's time here, and before it at the end, so that looking up the
        // server's figure stays out of this program's own CPU time.
        cpu0 = OwnCpuNs();
        paints0 = ViewPaints(form);
        pixels0 = DrawnPixels(form);
        requests0 = form.Gauges()->ServerRequests();
        wall.start();
    });
    DisplayResult result;
    QTimer::singleShot(static_cast<int>((warmupSeconds + measuredSeconds) * 1000), [&] {
        const long long cpu1 = OwnCpuNs();
        const long long x1 = ProcessCpuNs(xserver);
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const std::uint64_t process1 = alloc_count::Process();
        watch.Measuring = false;
        paints1 = ViewPaints(form);
        pixels1 = DrawnPixels(form);
        requests1 = form.Gauges()->ServerRequests();
        result.Seconds = seconds;
        result.CpuPercent = static_cast<double>(cpu1 - cpu0) / 1e9 / seconds * 100.0;
        // A negative reading at either end means that the server could not be read, and the field
        // keeps its default.
        if (x0 >= 0 && x1 >= 0) result.XServerPercent = static_cast<double>(x1 - x0) / 1e9 / seconds * 100.0;
        result.Frames = watch.Durations.size();
        result.WakeUpsPerSecond = static_cast<double>(result.Frames) / seconds;
        // At least 1, so that a run without a single frame does not divide by zero.
        const double frames = std::max<double>(1.0, static_cast<double>(result.Frames));
        result.ProcessAllocsPerFrame = static_cast<double>(process1 - process0) / frames;
        QApplication::exit(0);
    });
    QApplication::exec();

    result.PeakRssMb = PeakRssMb();
    // Sorting waits until the loop has ended, when it can no longer add to the CPU time measured.
    result.TickMedianUs = Percentile(watch.Durations, 0.5);
    result.TickP99Us = Percentile(watch.Durations, 0.99);
    // Without frames of a kind, its average keeps the default.
    if (watch.OtherFrames)
        result.TickAllocsPerFrame = static_cast<double>(watch.OtherAllocs) / static_cast<double>(watch.OtherFrames);
    if (watch.SamplingFrames)
        result.SamplingTickAllocs =
            static_cast<double>(watch.SamplingAllocs) / static_cast<double>(watch.SamplingFrames);
    result.ViewRepaints = paints1 - paints0;
    result.ViewRepaintsPerSecond = static_cast<double>(result.ViewRepaints) / std::max(result.Seconds, 1e-9);
    // Frames and drawn gauges are different divisors: 600 requests over 100 frames and 300
    // repaints make 6 a frame but 2 a drawn gauge. At least 1 here too, for a run that draws
    // nothing.
    const double drawn = std::max<double>(1.0, static_cast<double>(result.ViewRepaints));
    result.RequestsPerFrame =
        static_cast<double>(requests1 - requests0) / std::max<double>(1.0, static_cast<double>(result.Frames));
    result.RequestsPerDrawnGauge = static_cast<double>(requests1 - requests0) / drawn;
    result.PixelsPerDrawnGauge = static_cast<double>(pixels1 - pixels0) / drawn;
    return result;
}

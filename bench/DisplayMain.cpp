// The display benchmark. Without --case it runs every case in a fresh process of its own (so
// that each peak RSS is that case's) and prints the table; with --case it runs that one case in
// this process and prints its figures on one line; with --beside-conky it runs the goal cases
// and conky (peer_bench) alternately and prints the table of both; with --wayland-beside-x11 it
// runs 64 moving gauges on the native Wayland path and on X11 alternately and prints the table of
// both.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <algorithm>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/DisplayCase.h"
#include "bench/PeerTable.h"
#include "bench/ProcessMeter.h"
#include "bench/WaylandCase.h"
#include "bench/WaylandTable.h"
#include "desktop/qt/ProgramInstance.h"

namespace {

struct Options {
    std::string Case;
    double Warmup = 2.0;
    double Measured = 10.0;
    bool Short = false;
    bool BesideConky = false;
    bool WaylandBesideX11 = false;
    bool Wayland = false;  // the one case on the native Wayland path
    int Runs = 2;
};

const char* Usage =
    "usage: display_bench [--short] [--warmup S] [--measure S] [--case CASE [--wayland]]\n"
    "       display_bench --beside-conky [--runs N] [--warmup S] [--measure S]\n"
    "       display_bench --wayland-beside-x11 [--runs N] [--warmup S] [--measure S]\n"
    "  --short        a quick run of two cases, to show the benchmark still works\n"
    "  --case CASE    one case, e.g. cores=64,size=small,fps=20,mode=cores,load=moving\n"
    "  --wayland      the case on the native Wayland path ($WAYLAND_DISPLAY, a compositor with a\n"
    "                 layer shell), shown, at scale 1; its X server figure is the compositor's\n"
    "  --wayland-beside-x11  64 Normal gauges at 10 FPS on Wayland and on X11 ($DISPLAY) alternately,\n"
    "                 N runs each (default 2)\n"
    "  --beside-conky the goal cases and conky alternately, N runs each (default 2); conky runs\n"
    "                 through peer_bench, which needs root and conky\n";

std::vector<DisplayCase> AllCases()
{
    std::vector<DisplayCase> cases;
    for (int cores : {1, 2, 8, 64})
        for (bool small : {false, true})
            for (int fps : {10, 20}) cases.push_back({cores, small, fps, false, false});
    cases.push_back({64, false, 20, true, false});
    cases.push_back({64, false, 20, false, true});
    cases.push_back({64, false, 20, false, false, true});
    // The same gauges at twice the desktop's scale: four times the pixels of the row above it.
    cases.push_back({8, false, 20, false, false});
    cases.push_back({8, false, 20, false, false, false, 2.0});
    return cases;
}

std::vector<DisplayCase> ShortCases() { return {{8, false, 20, false, false}, {2, true, 10, true, false}}; }

std::string Label(const DisplayCase& c)
{
    std::string label = std::to_string(c.Cores) + (c.Cores == 1 ? " gauge, " : " gauges, ") +
                        (c.Small ? "Small, " : "Normal, ") + std::to_string(c.Fps) + " FPS";
    if (c.ProcessorMode) label += ", Processor Usage";
    if (c.Steady) label += ", steady loads";
    if (c.Minimised) label += ", minimised";
    if (c.Scale != 1.0) label += ", at " + std::to_string(static_cast<int>(c.Scale * 100)) + " %";
    return label;
}

// The goal a case's CPU figure is held to, as text, and whether it is met; empty when none.
// The two Normal goal cases are held to conky's figures, which only the table beside conky has.
std::string CpuGoal(const DisplayCase& c, double cpu)
{
    if (c.ProcessorMode || c.Steady || c.Minimised || c.Scale != 1.0) return "";
    if (!c.Small && ((c.Cores == 2 && c.Fps == 10) || (c.Cores == 64 && c.Fps == 20)))
        return "client + X server below conky's: table beside conky";
    double limit = -1;
    if (c.Small && c.Cores == 64 && c.Fps == 20) limit = 1.5;
    if (limit < 0) return "";
    char text[64];
    std::snprintf(text, sizeof text, "< %.1f %s", limit, cpu < limit ? "met" : "NOT met");
    return text;
}

int RunOne(int argc, char** argv, const Options& options)
{
    const DisplayCase which = DisplayCase::FromText(options.Case);
    if (options.Wayland) {
        // As the program runs there: Qt only for the loop, the fonts and error dialogs.
        PrepareToolkit("wayland;offscreen");
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        const DisplayResult result = RunWaylandDisplayCase(which, options.Warmup, options.Measured);
        std::printf("RESULT %s\n", result.Line().c_str());
        return 0;
    }
    // As the program itself runs: device pixels and a real X window.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // The desktop's dpi for this process alone, as Xft.dpi would give it to every program.
    qputenv("QT_FONT_DPI", QByteArray::number(static_cast<int>(which.Scale * 96)));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const DisplayResult result = RunDisplayCase(which, options.Warmup, options.Measured);
    std::printf("RESULT %s\n", result.Line().c_str());
    return 0;
}

int RunTable(int argc, char** argv, const Options& options)
{
    QCoreApplication app(argc, argv);
    const std::vector<DisplayCase> cases = options.Short ? ShortCases() : AllCases();
    const double warmup = options.Short ? 0.3 : options.Warmup;
    const double measured = options.Short ? 0.7 : options.Measured;
    const std::string loadBefore = LoadAverage();

    std::printf(
        "| Case | CPU %% of one core | goal | X server %% | peak RSS MB | tick median µs | "
        "tick p99 µs | allocs/frame | allocs/sampling frame | view repaints/s | wake-ups/s | "
        "X requests/frame | requests/drawn gauge | pixels/drawn gauge |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    // Client + X server of each case at 1x, for the same case at a larger scale.
    std::map<std::string, double> atDesignedScale;
    for (const DisplayCase& c : cases) {
        const auto line = ChildResultLine(QCoreApplication::applicationFilePath(),
            {"--case", QString::fromStdString(c.Text()), "--warmup", QString::number(warmup), "--measure",
                QString::number(measured)},
            static_cast<int>((warmup + measured) * 1000) + 60'000, c.Text());
        if (!line) {
            ++failures;
            continue;
        }
        const DisplayResult r = DisplayResult::FromLine(*line);
        char xserver[32] = "n/a";
        if (r.XServerPercent >= 0) std::snprintf(xserver, sizeof xserver, "%.2f", r.XServerPercent);
        std::string goal = CpuGoal(c, r.CpuPercent);
        if (c.Steady) goal = r.ViewRepaints == 0 ? "0 repaints met" : "0 repaints NOT met";
        const double withServer = r.CpuPercent + std::max(0.0, r.XServerPercent);
        DisplayCase designed = c;
        designed.Scale = 1.0;
        if (c.Scale == 1.0) {
            atDesignedScale[c.Text()] = withServer;
        } else if (const auto one = atDesignedScale.find(designed.Text()); one != atDesignedScale.end()) {
            // The pixels grow with the square of the scale; so may the cost, no more.
            const double limit = c.Scale * c.Scale;
            char text[96];
            std::snprintf(text, sizeof text, "client + X %.2f x the 1x row, <= %.2f %s", withServer / one->second,
                limit, withServer <= limit * one->second ? "met" : "NOT met");
            goal = text;
        }
        std::printf("| %s | %.2f | %s | %s | %.1f | %.0f | %.0f | %.2f | %.1f | %.1f | %.2f | %.1f | %.2f | %.0f |\n",
            Label(c).c_str(), r.CpuPercent, goal.c_str(), xserver, r.PeakRssMb, r.TickMedianUs, r.TickP99Us,
            r.TickAllocsPerFrame, r.SamplingTickAllocs, r.ViewRepaintsPerSecond, r.WakeUpsPerSecond, r.RequestsPerFrame,
            r.RequestsPerDrawnGauge, r.PixelsPerDrawnGauge);
        std::fflush(stdout);
    }
    std::printf("\nLoad average (1 min) before: %s, after: %s. Each case: %.1f s warm-up, %.1f s measured.\n",
        loadBefore.c_str(), LoadAverage().c_str(), warmup, measured);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--case" && hasValue)
            options.Case = argv[++i];
        else if (arg == "--warmup" && hasValue)
            options.Warmup = std::atof(argv[++i]);
        else if (arg == "--measure" && hasValue)
            options.Measured = std::atof(argv[++i]);
        else if (arg == "--short")
            options.Short = true;
        else if (arg == "--beside-conky")
            options.BesideConky = true;
        else if (arg == "--wayland-beside-x11")
            options.WaylandBesideX11 = true;
        else if (arg == "--wayland")
            options.Wayland = true;
        else if (arg == "--runs" && hasValue)
            options.Runs = std::atoi(argv[++i]);
        else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (!(options.Warmup >= 0) || !(options.Measured > 0) || options.Runs < 1 ||
        (options.BesideConky && (options.Short || !options.Case.empty())) ||
        (options.WaylandBesideX11 && (options.BesideConky || options.Short || !options.Case.empty())) ||
        (options.Wayland && options.Case.empty())) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        if (options.BesideConky) {
            QCoreApplication app(argc, argv);
            return RunPeerTable(options.Runs, options.Warmup, options.Measured);
        }
        if (options.WaylandBesideX11) {
            QCoreApplication app(argc, argv);
            return RunWaylandTable(options.Runs, options.Warmup, options.Measured);
        }
        return options.Case.empty() ? RunTable(argc, argv, options) : RunOne(argc, argv, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "display_bench: %s\n", error.what());
        return 1;
    }
}

// The display benchmark. Without --case it runs every case in a fresh process of its own (so
// that each peak RSS is that case's) and prints the table; with --case it runs that one case in
// this process and prints its figures on one line.
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/DisplayCase.h"
#include "bench/ProcessMeter.h"

namespace {

struct Options {
    std::string Case;
    double Warmup = 2.0;
    double Measured = 10.0;
    bool Short = false;
};

const char* Usage =
    "usage: display_bench [--short] [--warmup S] [--measure S] [--case CASE]\n"
    "  --short     a quick run of two cases, to show the benchmark still works\n"
    "  --case CASE one case, e.g. cores=64,size=small,fps=20,mode=cores,load=moving\n";

std::vector<DisplayCase> AllCases()
{
    std::vector<DisplayCase> cases;
    for (int cores : {1, 2, 8, 64})
        for (bool small : {false, true})
            for (int fps : {10, 20})
                cases.push_back({cores, small, fps, false, false});
    cases.push_back({64, false, 20, true, false});
    cases.push_back({64, false, 20, false, true});
    return cases;
}

std::vector<DisplayCase> ShortCases()
{
    return {{8, false, 20, false, false}, {2, true, 10, true, false}};
}

std::string Label(const DisplayCase& c)
{
    std::string label = std::to_string(c.Cores) + (c.Cores == 1 ? " gauge, " : " gauges, ")
        + (c.Small ? "Small, " : "Normal, ") + std::to_string(c.Fps) + " FPS";
    if (c.ProcessorMode) label += ", Processor Usage";
    if (c.Steady) label += ", steady 0 %";
    return label;
}

// The goal a case's CPU figure is held to, as text, and whether it is met; empty when none.
std::string CpuGoal(const DisplayCase& c, double cpu)
{
    double limit = -1;
    if (!c.ProcessorMode && !c.Steady && !c.Small && c.Cores == 2 && c.Fps == 10) limit = 0.3;
    if (!c.ProcessorMode && !c.Steady && !c.Small && c.Cores == 64 && c.Fps == 20) limit = 3.0;
    if (!c.ProcessorMode && !c.Steady && c.Small && c.Cores == 64 && c.Fps == 20) limit = 2.0;
    if (limit < 0) return "";
    char text[64];
    std::snprintf(text, sizeof text, "< %.1f %s", limit, cpu < limit ? "met" : "NOT met");
    return text;
}

int RunOne(int argc, char** argv, const Options& options)
{
    // As the program itself runs: device pixels and a real X window.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const DisplayResult result =
        RunDisplayCase(DisplayCase::FromText(options.Case), options.Warmup, options.Measured);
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

    std::printf("| Case | CPU %% of one core | goal | X server %% | peak RSS MB | tick median µs | "
                "tick p99 µs | allocs/frame | allocs/sampling frame | view repaints/s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    for (const DisplayCase& c : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--case", QString::fromStdString(c.Text()), "--warmup", QString::number(warmup),
                     "--measure", QString::number(measured)});
        const int limitMs = static_cast<int>((warmup + measured) * 1000) + 60'000;
        if (!child.waitForFinished(limitMs) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            std::fprintf(stderr, "case %s failed\n", c.Text().c_str());
            ++failures;
            child.kill();
            child.waitForFinished(1000);
            continue;
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype at = output.indexOf(QStringLiteral("RESULT "));
        if (at < 0) {
            std::fprintf(stderr, "case %s printed no result\n", c.Text().c_str());
            ++failures;
            continue;
        }
        const DisplayResult r =
            DisplayResult::FromLine(output.mid(at + 7).section(QLatin1Char('\n'), 0, 0).toStdString());
        char xserver[32] = "n/a";
        if (r.XServerPercent >= 0) std::snprintf(xserver, sizeof xserver, "%.2f", r.XServerPercent);
        std::string goal = CpuGoal(c, r.CpuPercent);
        if (c.Steady) goal = r.ViewRepaints == 0 ? "0 repaints met" : "0 repaints NOT met";
        std::printf("| %s | %.2f | %s | %s | %.1f | %.0f | %.0f | %.2f | %.1f | %.1f |\n",
                    Label(c).c_str(), r.CpuPercent, goal.c_str(), xserver, r.PeakRssMb,
                    r.TickMedianUs, r.TickP99Us, r.TickAllocsPerFrame, r.SamplingTickAllocs,
                    r.ViewRepaintsPerSecond);
        std::fflush(stdout);
    }
    std::printf("\nLoad average (1 min) before: %s, after: %s. Each case: %.1f s warm-up, %.1f s measured.\n",
                loadBefore.c_str(), LoadAverage().c_str(), warmup, measured);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--case" && hasValue) options.Case = argv[++i];
        else if (arg == "--warmup" && hasValue) options.Warmup = std::atof(argv[++i]);
        else if (arg == "--measure" && hasValue) options.Measured = std::atof(argv[++i]);
        else if (arg == "--short") options.Short = true;
        else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (!(options.Warmup >= 0) || !(options.Measured > 0)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        return options.Case.empty() ? RunTable(argc, argv, options) : RunOne(argc, argv, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "display_bench: %s\n", error.what());
        return 1;
    }
}

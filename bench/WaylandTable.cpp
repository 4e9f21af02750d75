/*
 * Runs one display case alternately on Wayland and on X11, each time in a child process, and
 * prints the figures as a Markdown table. Each child's result line goes through SideFigures::Add
 * into the lists of its side, and SpreadOf condenses those lists once all runs are over. Verdict
 * compares the two medians of client plus server. A missed goal shows only in the table; the
 * return value tells of failed runs alone.
 */
#include "bench/WaylandTable.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/DisplayCase.h"
#include "bench/PeerSummary.h"
#include "bench/ProcessMeter.h"

namespace {

// One side's figures over the runs, % of one core, and the frames it showed a second.
struct SideFigures {
    std::vector<double> Client, Server, Total, FramesPerSecond;

    // A missing figure reads as -1 and is left out, so the lists may differ in length.
    void Add(const std::string& line)
    {
        const auto fields = ResultFields(line);
        const auto at = [&fields](const char* key) { return fields.count(key) ? fields.at(key) : -1.0; };
        if (at("cpu") >= 0) Client.push_back(at("cpu"));
        if (at("xcpu") >= 0) Server.push_back(at("xcpu"));
        // Added up run by run, because the median of the sums is not the sum of the medians:
        // clients 1, 2, 9 with servers 9, 3, 1 give totals 10, 5, 10 and median 10, not 2 + 3.
        if (at("cpu") >= 0 && at("xcpu") >= 0) Total.push_back(at("cpu") + at("xcpu"));
        if (at("frames") >= 0 && at("seconds") > 0) FramesPerSecond.push_back(at("frames") / at("seconds"));
    }
};

// The Wayland side's client + compositor at most the X11 side's client + X server, medians.
std::string Verdict(const std::optional<Spread>& wayland, const std::optional<Spread>& x11)
{
    if (!wayland || !x11 || !(x11->Median > 0)) return "client + compositor at most the X11 path's: n/a";
    // The unrounded ratio decides: 6 against 8 is 0.75 and met, while 1.004 prints as 1.00 and is
    // not met.
    const double ratio = wayland->Median / x11->Median;
    char text[160];
    std::snprintf(text, sizeof text, "client + compositor at most the X11 path's: %s (%.2f against %.2f: %.2f)",
        ratio <= 1.0 ? "met" : "NOT met", wayland->Median, x11->Median, ratio);
    return text;
}

}  // namespace

int RunWaylandTable(int runs, double warmupSeconds, double measuredSeconds)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList timing = {
        "--warmup", QString::number(warmupSeconds), "--measure", QString::number(measuredSeconds)};
    // One minute beyond the child's own timing: 5 s and 20 s allow 85,000 ms.
    const int limitMs = static_cast<int>((warmupSeconds + measuredSeconds) * 1000) + 60'000;
    const std::string loadBefore = LoadAverage();
    // The row below prints "Normal" and "moving loads" as fixed text, so another case here needs
    // those words changed too.
    const DisplayCase c{64, false, 10};

    std::printf(
        "| Case | Wayland client %% | compositor %% | Wayland client + compositor %% | Wayland buffers/s | "
        "X11 client %% | X server %% | X11 client + X server %% | X11 frame ticks/s | goal (against X11) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    SideFigures wayland, x11;
    const QStringList args{"--case", QString::fromStdString(c.Text())};
    for (int run = 0; run < runs; ++run) {
        // Alternating spreads a drift in the machine's load over both sides. A failed run is
        // counted and the remaining ones still go ahead.
        if (const auto line =
                ChildResultLine(self, args + QStringList{"--wayland"} + timing, limitMs, c.Text() + " on Wayland"))
            wayland.Add(*line);
        else
            ++failures;
        if (const auto line = ChildResultLine(self, args + timing, limitMs, c.Text() + " on X11"))
            x11.Add(*line);
        else
            ++failures;
    }
    const auto waylandTotal = SpreadOf(wayland.Total);
    const auto x11Total = SpreadOf(x11.Total);
    std::printf("| %d gauges, Normal, %d FPS, moving loads | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", c.Cores,
        c.Fps, SpreadText(SpreadOf(wayland.Client)).c_str(), SpreadText(SpreadOf(wayland.Server)).c_str(),
        SpreadText(waylandTotal).c_str(), SpreadText(SpreadOf(wayland.FramesPerSecond)).c_str(),
        SpreadText(SpreadOf(x11.Client)).c_str(), SpreadText(SpreadOf(x11.Server)).c_str(),
        SpreadText(x11Total).c_str(), SpreadText(SpreadOf(x11.FramesPerSecond)).c_str(),
        Verdict(waylandTotal, x11Total).c_str());
    std::printf(
        "\nMedian (lowest to highest) of %d run%s each, Wayland and X11 alternately; each run %.1f s warm-up, "
        "%.1f s measured. Load average (1 min) before: %s, after: %s.\n",
        runs, runs == 1 ? "" : "s", warmupSeconds, measuredSeconds, loadBefore.c_str(), LoadAverage().c_str());
    return failures == 0 ? 0 : 1;
}

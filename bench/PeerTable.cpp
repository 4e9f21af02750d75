#include "bench/PeerTable.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/DisplayCase.h"
#include "bench/PeerSummary.h"
#include "bench/ProcessMeter.h"

namespace {

struct PairedCase {
    DisplayCase Gadget;
    PeerGoal Goal;
    double LimitPercent;       // the goal's limit: % of one core, a share of conky's, or wake-ups a second
    bool BesideDials = false;  // conky's cairo dials run beside it too, for their share
};

// conky shows as many processors as the case has gauges and is asked for as many updates a
// second as the case draws frames. conky 1.18 cannot update more than about 10 times a second,
// so 64 gauges at 10 frames a second are also set beside it: the same work a second on both
// sides. Beside the moving cases conky's cairo dials run too, the work a conky user does for
// dials. The minimised case is held to the shown one of the same run (the row before it); conky
// beside the steady and minimised cases sees the moving loads, as it is the same whatever the
// gadget does.
std::vector<PairedCase> PairedCases()
{
    DisplayCase minimised{64, false, 20};
    minimised.Minimised = true;
    DisplayCase steady{64, false, 20};
    steady.Steady = true;
    DisplayCase steadySlow{2, false, 10};
    steadySlow.Steady = true;
    return {{DisplayCase{2, false, 10}, PeerGoal::ShareOfPeer, 0.6, true},
        {DisplayCase{64, false, 20}, PeerGoal::ShareOfPeer, 1.0, true}, {minimised, PeerGoal::QuietWhenMinimised, 0},
        {steady, PeerGoal::FewWakeUps, 1.5}, {steadySlow, PeerGoal::FewWakeUps, 1.5},
        {DisplayCase{64, false, 10}, PeerGoal::ShareOfPeer, 0.6, true},
        {DisplayCase{64, true, 20}, PeerGoal::ClientUnder, 1.5}};
}

// One side's figures over the runs, % of one core (reads: conky's reads of /proc/stat a second).
struct SideFigures {
    std::vector<double> Client, XServer, Total, Reads, WakeUps;

    void Add(const std::string& line)
    {
        const auto fields = ResultFields(line);
        const auto at = [&fields](const char* key) { return fields.count(key) ? fields.at(key) : -1.0; };
        if (at("cpu") >= 0) Client.push_back(at("cpu"));
        if (at("xcpu") >= 0) XServer.push_back(at("xcpu"));
        if (at("cpu") >= 0 && at("xcpu") >= 0) Total.push_back(at("cpu") + at("xcpu"));
        if (at("reads_per_s") >= 0) Reads.push_back(at("reads_per_s"));
        if (at("wakeups_per_s") >= 0) WakeUps.push_back(at("wakeups_per_s"));
    }
};

std::string GadgetLabel(const DisplayCase& c)
{
    return std::to_string(c.Cores) + (c.Cores == 1 ? " gauge, " : " gauges, ") + (c.Small ? "Small, " : "Normal, ") +
           std::to_string(c.Fps) + " FPS" + (c.Steady ? ", steady loads" : "") + (c.Minimised ? ", minimised" : "");
}

std::string PeerLabel(const DisplayCase& c)
{
    return std::to_string(c.Cores) + " processors, " + std::to_string(c.Fps) + " updates/s asked";
}

// The gadget's client + X server as a share of a peer's, medians; "n/a" without both.
std::string ShareText(const std::optional<Spread>& own, const std::optional<Spread>& peer)
{
    if (!own || !peer || !(peer->Median > 0)) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", own->Median / peer->Median);
    return text;
}

}  // namespace

int RunPeerTable(int runs, double warmupSeconds, double measuredSeconds)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/peer_bench");
    const QStringList timing = {
        "--warmup", QString::number(warmupSeconds), "--measure", QString::number(measuredSeconds)};
    const int limitMs = static_cast<int>((warmupSeconds + measuredSeconds) * 1000) + 60'000;
    const std::string loadBefore = LoadAverage();

    std::printf(
        "| Case | Sorvane client %% | Sorvane X server %% | Sorvane client + X %% | Sorvane wake-ups/s | "
        "conky beside it | conky text + bars client %% | conky text + bars X server %% | "
        "conky text + bars client + X %% | conky reads/s | conky cairo dials client + X %% | "
        "conky dials reads/s | Sorvane / dials | goal (against text + bars) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    std::optional<double> shownClient;  // the last shown case's, for the minimised one after it
    for (const PairedCase& paired : PairedCases()) {
        const DisplayCase& c = paired.Gadget;
        SideFigures gadget, conky, dials;
        // One round: the gadget, conky's text and bars, conky's dials, each in a fresh process.
        for (int run = 0; run < runs; ++run) {
            const auto own = ChildResultLine(
                self, QStringList{"--case", QString::fromStdString(c.Text())} + timing, limitMs, c.Text());
            if (own)
                gadget.Add(*own);
            else
                ++failures;
            const QStringList peerArgs =
                QStringList{"--cores", QString::number(c.Cores), "--rate", QString::number(c.Fps)} + timing;
            const auto other = ChildResultLine(peer, peerArgs, limitMs, "conky beside " + c.Text());
            if (other)
                conky.Add(*other);
            else
                ++failures;
            if (!paired.BesideDials) continue;
            const auto drawn =
                ChildResultLine(peer, peerArgs + QStringList{"--dials"}, limitMs, "conky's dials beside " + c.Text());
            if (drawn)
                dials.Add(*drawn);
            else
                ++failures;
        }
        GoalFigures figures;
        figures.OwnClient = SpreadOf(gadget.Client);
        figures.OwnTotal = SpreadOf(gadget.Total);
        figures.OwnXServer = SpreadOf(gadget.XServer);
        figures.PeerTotal = SpreadOf(conky.Total);
        figures.WakeUps = SpreadOf(gadget.WakeUps);
        figures.ShownClient = shownClient;
        if (!c.Minimised && !c.Steady && figures.OwnClient) shownClient = figures.OwnClient->Median;
        const GoalVerdict verdict = JudgeGoal(paired.Goal, paired.LimitPercent, figures);
        const auto peerTotal = figures.PeerTotal;
        const auto dialsTotal = SpreadOf(dials.Total);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", GadgetLabel(c).c_str(),
            SpreadText(figures.OwnClient).c_str(), SpreadText(figures.OwnXServer).c_str(),
            SpreadText(figures.OwnTotal).c_str(), SpreadText(figures.WakeUps).c_str(), PeerLabel(c).c_str(),
            SpreadText(SpreadOf(conky.Client)).c_str(), SpreadText(SpreadOf(conky.XServer)).c_str(),
            SpreadText(peerTotal).c_str(), SpreadText(SpreadOf(conky.Reads)).c_str(),
            paired.BesideDials ? SpreadText(dialsTotal).c_str() : "",
            paired.BesideDials ? SpreadText(SpreadOf(dials.Reads)).c_str() : "",
            paired.BesideDials ? ShareText(figures.OwnTotal, dialsTotal).c_str() : "", verdict.Text.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "\nMedian (lowest to highest) of %d run%s each, the gadget and conky (text and bars, then dials) "
        "alternately; each run %.1f s "
        "warm-up, %.1f s measured. Load average (1 min) before: %s, after: %s.\n",
        runs, runs == 1 ? "" : "s", warmupSeconds, measuredSeconds, loadBefore.c_str(), LoadAverage().c_str());
    return failures == 0 ? 0 : 1;
}

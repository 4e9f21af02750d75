#include "bench/PeerTable.h"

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

struct PairedCase {
    DisplayCase Gadget;
    PeerGoal Goal;
    double LimitPercent;  // for PeerGoal::ClientUnder
};

// conky shows as many bars as the case has gauges and is asked for as many updates a second as
// the case draws frames. conky 1.18 cannot update more than about 10 times a second, so 64
// gauges at 10 frames a second are also set beside it: the same work a second on both sides.
std::vector<PairedCase> PairedCases()
{
    return {{DisplayCase{2, false, 10}, PeerGoal::BelowPeer, 0},
            {DisplayCase{64, false, 20}, PeerGoal::BelowPeer, 0},
            {DisplayCase{64, false, 10}, PeerGoal::BelowPeer, 0},
            {DisplayCase{64, true, 20}, PeerGoal::ClientUnder, 1.5}};
}

// One side's figures over the runs, % of one core (reads: conky's reads of /proc/stat a second).
struct SideFigures {
    std::vector<double> Client, XServer, Total, Reads;

    void Add(const std::string& line)
    {
        const auto fields = ResultFields(line);
        const auto at = [&fields](const char* key) { return fields.count(key) ? fields.at(key) : -1.0; };
        if (at("cpu") >= 0) Client.push_back(at("cpu"));
        if (at("xcpu") >= 0) XServer.push_back(at("xcpu"));
        if (at("cpu") >= 0 && at("xcpu") >= 0) Total.push_back(at("cpu") + at("xcpu"));
        if (at("reads_per_s") >= 0) Reads.push_back(at("reads_per_s"));
    }
};

std::string GadgetLabel(const DisplayCase& c)
{
    return std::to_string(c.Cores) + (c.Cores == 1 ? " gauge, " : " gauges, ") + (c.Small ? "Small, " : "Normal, ")
        + std::to_string(c.Fps) + " FPS";
}

std::string PeerLabel(const DisplayCase& c)
{
    return std::to_string(c.Cores) + (c.Cores == 1 ? " bar, " : " bars, ") + std::to_string(c.Fps) + " updates/s asked";
}

} // namespace

int RunPeerTable(int runs, double warmupSeconds, double measuredSeconds)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/peer_bench");
    const QStringList timing = {"--warmup", QString::number(warmupSeconds), "--measure", QString::number(measuredSeconds)};
    const int limitMs = static_cast<int>((warmupSeconds + measuredSeconds) * 1000) + 60'000;
    const std::string loadBefore = LoadAverage();

    std::printf("| Case | Sorvane client %% | Sorvane X server %% | Sorvane client + X %% | conky beside it | "
                "conky client %% | conky X server %% | conky client + X %% | conky reads/s | goal |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    for (const PairedCase& paired : PairedCases()) {
        const DisplayCase& c = paired.Gadget;
        SideFigures gadget, conky;
        for (int run = 0; run < runs; ++run) {
            const auto own = ChildResultLine(self, QStringList{"--case", QString::fromStdString(c.Text())} + timing,
                                             limitMs, c.Text());
            if (own) gadget.Add(*own);
            else ++failures;
            const QStringList peerArgs = QStringList{"--cores", QString::number(c.Cores), "--rate", QString::number(c.Fps)}
                + timing;
            const auto other = ChildResultLine(peer, peerArgs, limitMs, "conky beside " + c.Text());
            if (other) conky.Add(*other);
            else ++failures;
        }
        const auto ownClient = SpreadOf(gadget.Client), ownTotal = SpreadOf(gadget.Total);
        const auto peerTotal = SpreadOf(conky.Total);
        const GoalVerdict verdict = JudgeGoal(paired.Goal, paired.LimitPercent, ownClient, ownTotal, peerTotal);
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", GadgetLabel(c).c_str(),
                    SpreadText(ownClient).c_str(), SpreadText(SpreadOf(gadget.XServer)).c_str(),
                    SpreadText(ownTotal).c_str(), PeerLabel(c).c_str(), SpreadText(SpreadOf(conky.Client)).c_str(),
                    SpreadText(SpreadOf(conky.XServer)).c_str(), SpreadText(peerTotal).c_str(),
                    SpreadText(SpreadOf(conky.Reads)).c_str(), verdict.Text.c_str());
        std::fflush(stdout);
    }
    std::printf("\nMedian (lowest to highest) of %d run%s each, the gadget and conky alternately; each run %.1f s "
                "warm-up, %.1f s measured. Load average (1 min) before: %s, after: %s.\n",
                runs, runs == 1 ? "" : "s", warmupSeconds, measuredSeconds, loadBefore.c_str(), LoadAverage().c_str());
    return failures == 0 ? 0 : 1;
}

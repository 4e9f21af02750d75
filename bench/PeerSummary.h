#pragma once
// What the table of the gadget beside conky makes of its runs: the middle and the range of a
// figure over the runs, and whether a goal is met.
#include <map>
#include <optional>
#include <string>
#include <vector>

// The figures of a result line, "key=value key=value ..." (display_bench's and peer_bench's);
// a value that is not a number is left out.
std::map<std::string, double> ResultFields(const std::string& line);

struct Spread {
    double Median = 0;
    double Low = 0;
    double High = 0;
};

// Empty when there are no values.
std::optional<Spread> SpreadOf(std::vector<double> values);

// "0.52 (0.49 to 0.55)"; one value alone, "0.52"; nothing, "n/a".
std::string SpreadText(const std::optional<Spread>& spread);

// The goal of a case beside conky, as the table words it, and its verdict on the medians.
enum class PeerGoal {
    BelowPeer,           // the gadget's client + X server below conky's
    ClientUnder,         // the gadget's client alone under a limit, % of one core
    ShareOfPeer,         // the gadget's client + X server at most a share (the limit) of conky's
    QuietWhenMinimised,  // minimised: client at most a tenth of its shown cost, X server under 0.05 %
    FewWakeUps,          // at most the limit's wake-ups a second
};

// What a goal may be judged on; a goal that lacks its figures is "n/a" and not met.
struct GoalFigures {
    std::optional<Spread> OwnClient, OwnTotal, OwnXServer, PeerTotal, WakeUps;
    std::optional<double> ShownClient;  // the same gadget case shown, same run
};

struct GoalVerdict {
    std::string Text;
    bool Met = false;
};

// Without the figures the goal needs (no runs, or the X server not read): "n/a" and not met.
GoalVerdict JudgeGoal(PeerGoal goal, double limit, const GoalFigures& figures);
GoalVerdict JudgeGoal(PeerGoal goal, double limitPercent, const std::optional<Spread>& ownClient,
    const std::optional<Spread>& ownTotal, const std::optional<Spread>& peerTotal);

/*
 * Turns the result lines of benchmark runs into the text and verdicts of a table. A line becomes a
 * map of numbers, the values gathered over several runs become a median with its lowest and
 * highest, and JudgeGoal holds those medians against a limit or against each other. A missing
 * figure travels as an empty optional from SpreadOf into SpreadText and JudgeGoal, where it comes
 * out as "n/a". Nothing is kept between calls.
 */
#include "bench/PeerSummary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::map<std::string, double> ResultFields(const std::string& line)
{
    std::map<std::string, double> fields;
    std::istringstream in(line);
    std::string item;
    while (in >> item) {
        const auto eq = item.find('=');
        // The split is at the first '=', so a second one lands in the value and fails the number
        // check below.
        if (eq == std::string::npos || eq == 0) continue;
        const std::string value = item.substr(eq + 1);
        char* end = nullptr;
        // strtod reports overflow through errno but never clears it, so a stale error would reject
        // a good number.
        errno = 0;
        const double number = std::strtod(value.c_str(), &end);
        // An empty value leaves end on the terminator and needs its own check; "10ms" stops at 'm'
        // and is dropped whole, not read as 10.
        if (value.empty() || errno != 0 || *end != '\0') continue;
        fields[item.substr(0, eq)] = number;
    }
    return fields;
}

std::optional<Spread> SpreadOf(std::vector<double> values)
{
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    Spread spread;
    // For 1, 2, 4, 9 middle is 2, so the median is (2 + 4) / 2 = 3; three values take index 1
    // alone.
    spread.Median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.Low = values.front();
    spread.High = values.back();
    return spread;
}

std::string SpreadText(const std::optional<Spread>& spread)
{
    if (!spread) return "n/a";
    char text[96];
    if (spread->Low == spread->High)
        std::snprintf(text, sizeof text, "%.2f", spread->Median);
    else
        std::snprintf(text, sizeof text, "%.2f (%.2f to %.2f)", spread->Median, spread->Low, spread->High);
    return text;
}

GoalVerdict JudgeGoal(PeerGoal goal, double limitPercent, const std::optional<Spread>& ownClient,
    const std::optional<Spread>& ownTotal, const std::optional<Spread>& peerTotal)
{
    // OwnXServer, WakeUps and ShownClient stay empty, so the two goals that read them come out
    // "n/a" through this overload.
    GoalFigures figures;
    figures.OwnClient = ownClient;
    figures.OwnTotal = ownTotal;
    figures.PeerTotal = peerTotal;
    return JudgeGoal(goal, limitPercent, figures);
}

GoalVerdict JudgeGoal(PeerGoal goal, double limit, const GoalFigures& f)
{
    GoalVerdict verdict;
    char text[160];
    // Met keeps its default of false here.
    const auto missing = [&verdict](const char* what) {
        verdict.Text = std::string(what) + ": n/a";
        return verdict;
    };
    switch (goal) {
    case PeerGoal::BelowPeer:
        if (!f.OwnTotal || !f.PeerTotal) return missing("client + X server below conky's");
        verdict.Met = f.OwnTotal->Median < f.PeerTotal->Median;
        std::snprintf(text, sizeof text, "client + X server below conky's: %s (%.2f against %.2f)",
            verdict.Met ? "met" : "NOT met", f.OwnTotal->Median, f.PeerTotal->Median);
        break;
    case PeerGoal::ClientUnder:
        // Written before the check because the "n/a" wording carries the limit too.
        std::snprintf(text, sizeof text, "client alone under %.1f %% of one core", limit);
        if (!f.OwnClient) return missing(text);
        verdict.Met = f.OwnClient->Median < limit;
        std::snprintf(
            text, sizeof text, "client alone under %.1f %% of one core: %s", limit, verdict.Met ? "met" : "NOT met");
        break;
    case PeerGoal::ShareOfPeer:
        std::snprintf(text, sizeof text, "client + X server at most %.1f of conky's", limit);
        if (!f.OwnTotal || !f.PeerTotal) return missing(text);
        // Multiplying needs no special case for a peer median of 0; 0.6 of 1.42 is 0.852, so 1.41
        // does not meet it.
        verdict.Met = f.OwnTotal->Median <= limit * f.PeerTotal->Median;
        std::snprintf(text, sizeof text, "client + X server at most %.1f of conky's: %s (%.2f against %.2f: %.2f)",
            limit, verdict.Met ? "met" : "NOT met", f.OwnTotal->Median, f.PeerTotal->Median,
            f.PeerTotal->Median > 0 ? f.OwnTotal->Median / f.PeerTotal->Median : 0.0);
        break;
    case PeerGoal::QuietWhenMinimised:
        if (!f.OwnClient || !f.OwnXServer || !f.ShownClient)
            return missing("client at most a tenth of shown, X server under 0.05 %");
        // A shown cost of 4.2 allows up to 0.42, that value included, while the X server must stay
        // strictly below 0.05.
        verdict.Met = f.OwnClient->Median <= *f.ShownClient / 10.0 && f.OwnXServer->Median < 0.05;
        std::snprintf(text, sizeof text,
            "client at most a tenth of shown, X server under 0.05 %%: %s (%.2f against %.2f shown; X %.2f)",
            verdict.Met ? "met" : "NOT met", f.OwnClient->Median, *f.ShownClient, f.OwnXServer->Median);
        break;
    case PeerGoal::FewWakeUps:
        std::snprintf(text, sizeof text, "at most %.1f wake-ups a second", limit);
        if (!f.WakeUps) return missing(text);
        verdict.Met = f.WakeUps->Median <= limit;
        std::snprintf(text, sizeof text, "at most %.1f wake-ups a second: %s (%.2f)", limit,
            verdict.Met ? "met" : "NOT met", f.WakeUps->Median);
        break;
    }
    verdict.Text = text;
    return verdict;
}

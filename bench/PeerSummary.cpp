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
        if (eq == std::string::npos || eq == 0) continue;
        const std::string value = item.substr(eq + 1);
        char* end = nullptr;
        errno = 0;
        const double number = std::strtod(value.c_str(), &end);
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
    GoalVerdict verdict;
    char text[128];
    if (goal == PeerGoal::BelowPeer) {
        if (!ownTotal || !peerTotal) {
            verdict.Text = "client + X server below conky's: n/a";
            return verdict;
        }
        verdict.Met = ownTotal->Median < peerTotal->Median;
        std::snprintf(text, sizeof text, "client + X server below conky's: %s (%.2f against %.2f)",
                      verdict.Met ? "met" : "NOT met", ownTotal->Median, peerTotal->Median);
    } else {
        if (!ownClient) {
            std::snprintf(text, sizeof text, "client alone under %.1f %% of one core: n/a", limitPercent);
            verdict.Text = text;
            return verdict;
        }
        verdict.Met = ownClient->Median < limitPercent;
        std::snprintf(text, sizeof text, "client alone under %.1f %% of one core: %s", limitPercent,
                      verdict.Met ? "met" : "NOT met");
    }
    verdict.Text = text;
    return verdict;
}

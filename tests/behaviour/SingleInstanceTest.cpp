// A launch while another copy runs, against fake ports that record what was done, in order.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour/SingleInstance.h"

namespace {

// Runs the launch decision once per case through ports that write down each call, then compares
// both the returned status and the exact order of calls. An empty status means this copy goes on
// to start; 0 means it leaves.
struct LaunchCase {
    const char* Name;
    bool LockFree;
    bool RunningCopyAnswers;
    std::optional<int> Status;
    std::vector<std::string> Done;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.Name; }

class SingleInstanceTest : public testing::TestWithParam<LaunchCase> {};

}  // namespace

TEST_P(SingleInstanceTest, ASecondLaunchBringsTheRunningCopyForwardBeepsAndLeaves)
{
    const LaunchCase& c = GetParam();
    std::vector<std::string> done;
    const LaunchPorts ports{[&] {
                                done.push_back("claim");
                                return c.LockFree;
                            },
        [&] {
            done.push_back("ask the running copy");
            return c.RunningCopyAnswers;
        },
        [&] { done.push_back("beep"); }};
    EXPECT_EQ(ClaimOrHandOver(ports), c.Status);
    // Comparing whole lists also proves that a free lock leads to no question and no beep.
    EXPECT_EQ(done, c.Done);
}

INSTANTIATE_TEST_SUITE_P(Launches, SingleInstanceTest,
    testing::Values(LaunchCase{"lock free: this copy starts", true, false, std::nullopt, {"claim"}},
        LaunchCase{"the running copy answers", false, true, 0, {"claim", "ask the running copy", "beep"}},
        LaunchCase{"the running copy does not answer", false, false, 0, {"claim", "ask the running copy", "beep"}}),
    [](const testing::TestParamInfo<LaunchCase>& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores here, so "lock free: this" becomes
        // "lock_free__this". The cast matters because isalnum is undefined for negative values.
        for (const char* p = info.param.Name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

/*
 * Checks the interval for each frame rate, 1000 divided by the rate and rounded down, so 15 gives
 * 66; rates other than 1, 2, 5, 10, 15 and 20 have none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "gauge/FrameTimer.h"

namespace {

struct IntervalCase {
    int Fps;
    std::optional<int> Interval;
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.Fps << " FPS"; }

class IntervalTable : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTable, RateToInterval)
{
    const IntervalCase& c = GetParam();
    EXPECT_EQ(FrameIntervalFor(c.Fps), c.Interval);
    // A rate without an interval hands back the second argument, here 777.
    EXPECT_EQ(NextFrameInterval(c.Fps, 777), c.Interval.value_or(777));
}

INSTANTIATE_TEST_SUITE_P(FrameRate, IntervalTable,
    testing::Values(IntervalCase{1, 1000}, IntervalCase{2, 500}, IntervalCase{5, 200}, IntervalCase{10, 100},
        IntervalCase{15, 66}, IntervalCase{20, 50}, IntervalCase{0, std::nullopt}, IntervalCase{3, std::nullopt},
        IntervalCase{21, std::nullopt}, IntervalCase{255, std::nullopt}));

}  // namespace

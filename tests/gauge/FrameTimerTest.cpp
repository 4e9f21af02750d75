#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "gauge/FrameTimer.h"

namespace {

struct IntervalCase {
    int fps;
    std::optional<int> interval;
};

class IntervalTable : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTable, RateToInterval) {
    const IntervalCase& c = GetParam();
    EXPECT_EQ(FrameIntervalFor(c.fps), c.interval);
    EXPECT_EQ(NextFrameInterval(c.fps, 777), c.interval.value_or(777));
}

INSTANTIATE_TEST_SUITE_P(FrameRate, IntervalTable,
                         testing::Values(IntervalCase{1, 1000}, IntervalCase{2, 500},
                                         IntervalCase{5, 200}, IntervalCase{10, 100},
                                         IntervalCase{15, 66}, IntervalCase{20, 50},
                                         IntervalCase{0, std::nullopt},
                                         IntervalCase{3, std::nullopt},
                                         IntervalCase{21, std::nullopt},
                                         IntervalCase{255, std::nullopt}));

// Plays the part of the event processing inside a wait: each pass may run a tick that moves
// the frame index on and sets or clears the busy flag, following a script.
struct ScriptedTicks {
    std::uint8_t frameIndex = 0;
    bool tickBusy = false;
    std::vector<std::pair<std::uint8_t, bool>> script;  // state after pass k
    int passes = 0;
    void operator()() {
        if (passes < static_cast<int>(script.size())) {
            frameIndex = script[passes].first;
            tickBusy = script[passes].second;
        }
        ++passes;
    }
};

TEST(WaitForTickIdle, AlwaysMakesOnePass) {
    ScriptedTicks t;
    EXPECT_EQ(WaitForTickIdle(t.tickBusy, [&] { t(); }), 1);
    EXPECT_EQ(t.passes, 1);
}

TEST(WaitForTickIdle, EndsWhenTheTickFinishes) {
    ScriptedTicks t;
    t.tickBusy = true;
    t.script = {{0, true}, {0, true}, {0, false}};
    EXPECT_EQ(WaitForTickIdle(t.tickBusy, [&] { t(); }), 3);
}

TEST(WaitForTickIdle, GivesUpOnAStuckTickAfterOneHundredPasses) {
    ScriptedTicks t;
    t.tickBusy = true;
    EXPECT_EQ(WaitForTickIdle(t.tickBusy, [&] { t(); }), 100);
}

TEST(WaitForFrameZero, OnePassAtOneFramePerSecond) {
    ScriptedTicks t;
    EXPECT_EQ(WaitForFrameZero(t.frameIndex, t.tickBusy, [&] { t(); }), 1);
}

TEST(WaitForFrameZero, WaitsForTheNextSamplingFrame) {
    // Ten frames a second, called at frame 3: ticks 4 … 9 and then the wrap to 0.
    ScriptedTicks t;
    t.frameIndex = 3;
    for (std::uint8_t f = 4; f < 10; ++f) t.script.push_back({f, false});
    t.script.push_back({0, false});
    EXPECT_EQ(WaitForFrameZero(t.frameIndex, t.tickBusy, [&] { t(); }), 7);
    EXPECT_EQ(t.frameIndex, 0);
}

TEST(WaitForFrameZero, GivesUpOnABusySamplingTickAtExactlyOneHundredPasses) {
    // A command dispatched from inside a sampling tick: frame 0, tick never finishes.
    ScriptedTicks t;
    t.tickBusy = true;
    EXPECT_EQ(WaitForFrameZero(t.frameIndex, t.tickBusy, [&] { t(); }), 100);
}

TEST(WaitForFrameZero, EndsWhenATickStuckAwayFromFrameZeroNeverFinishes) {
    ScriptedTicks t;
    t.frameIndex = 4;
    t.tickBusy = true;
    EXPECT_EQ(WaitForFrameZero(t.frameIndex, t.tickBusy, [&] { t(); }), FrameZeroPassCeiling);
}

TEST(WaitForFrameZero, EndsWhenFrameZeroComesBusyAfterTheHundredthPass) {
    ScriptedTicks t;
    t.frameIndex = 4;
    t.tickBusy = true;
    t.script.assign(150, {4, true});
    t.script.push_back({0, true});
    EXPECT_EQ(WaitForFrameZero(t.frameIndex, t.tickBusy, [&] { t(); }), FrameZeroPassCeiling);
}

}  // namespace

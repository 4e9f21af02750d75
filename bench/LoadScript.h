#pragma once
// The load every core of the benchmarks' scripted processor shows. display_bench feeds it to
// the main window; scripted_proc_stat writes it as /proc/stat text for the peer, so that both
// draw the very same moves.
#include <iterator>

// Each second every core moves to the next load of this list, offset by its position; every
// step crosses at least one colour band (below 50, 50 to 74, 75 and up).
inline constexpr double ScriptedLoads[] = {5, 62, 93, 38, 81, 17, 55, 99, 27, 70};
inline constexpr int ScriptedLoadCount = static_cast<int>(std::size(ScriptedLoads));

// The load of core (from 0) during the script's second (from 0), in percent.
constexpr double ScriptedLoad(long long second, int core) { return ScriptedLoads[(second + core) % ScriptedLoadCount]; }

#pragma once
// conky's configuration for the display benchmark's peer row: one bar per processor in a window
// of its own, and nothing else that reads the system.
#include <string>

// conky 1.18 sleeps a tenth of a second inside every update that reads processor loads, on top
// of its update_interval. The interval asked for is what is left of the wanted period after that
// sleep, so that conky comes as near to updatesPerSecond as it can; past 10 updates a second it
// cannot keep up, and gets the shortest interval it takes.
double ConkyUpdateInterval(int updatesPerSecond);

// The whole configuration file (conky's Lua form) for cores processors: lines of
// ${cpubar cpu1} … ${cpubar cpuN}, conky's numbers for the processors (cpu0 is their sum).
std::string ConkyConfig(int cores, int updatesPerSecond);

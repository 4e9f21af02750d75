#pragma once
// conky's configurations for the display benchmark's peer rows, each in a window of its own and
// showing nothing else that reads the system: a text monitor (each processor's load as a number
// and a bar), and the work a conky user does to get dials (one cairo dial a processor, drawn by
// a Lua hook).
#include <string>

// conky 1.18 sleeps a tenth of a second inside every update that reads processor loads, on top
// of its update_interval. The interval asked for is what is left of the wanted period after that
// sleep, so that conky comes as near to updatesPerSecond as it can; past 10 updates a second it
// cannot keep up, and gets the shortest interval it takes.
double ConkyUpdateInterval(int updatesPerSecond);

// The whole configuration file (conky's Lua form) for cores processors: a line each of
// "cpuN ${cpu cpuN}% ${cpubar cpuN}", N from 1 (conky's cpu0 is their sum).
std::string ConkyConfig(int cores, int updatesPerSecond);

// The configuration that draws a dial a processor through the Lua script at scriptPath
// (ConkyDialsScript), in a window as large as the gadget's gauges, and shows no text.
std::string ConkyDialsConfig(int cores, int updatesPerSecond, const std::string& scriptPath);

// The Lua script: every update, for each processor, a dial the gadget's size (face, three
// coloured bands, ticks, the needle at the load, the hub and the load as a number) drawn with
// cairo on conky's window, 8 dials a row.
std::string ConkyDialsScript(int cores);

#include "bench/ConkyConfig.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double SleepInEveryUpdate = 0.1;
// conky refuses an interval of 0 (its select() fails); a millisecond is the shortest it takes.
constexpr double ShortestInterval = 0.001;

} // namespace

double ConkyUpdateInterval(int updatesPerSecond)
{
    if (updatesPerSecond < 1) throw std::invalid_argument("conky needs at least one update a second");
    return std::max(1.0 / updatesPerSecond - SleepInEveryUpdate, ShortestInterval);
}

std::string ConkyConfig(int cores, int updatesPerSecond)
{
    if (cores < 1) throw std::invalid_argument("conky needs at least one processor to show");
    char interval[32];
    std::snprintf(interval, sizeof interval, "%.3f", ConkyUpdateInterval(updatesPerSecond));

    // Where the gadget's window stands too, double-buffered like the usual conky set-up, the
    // system's DejaVu font (it sets the line height between the bars).
    std::string text =
        "conky.config = {\n"
        "    alignment = 'top_left',\n"
        "    gap_x = 0,\n"
        "    gap_y = 0,\n"
        "    background = false,\n"
        "    double_buffer = true,\n"
        "    out_to_x = true,\n"
        "    out_to_console = false,\n"
        "    out_to_stderr = false,\n"
        "    own_window = true,\n"
        "    own_window_type = 'normal',\n"
        "    own_window_class = 'Conky',\n"
        "    use_xft = true,\n"
        "    font = 'DejaVu Sans Mono:size=8',\n"
        "    default_color = 'white',\n"
        "    draw_graph_borders = true,\n"
        "    update_interval = ";
    text += interval;
    text += ",\n}\n\nconky.text = [[\n";
    for (int processor = 1; processor <= cores; ++processor)
        text += "${cpubar cpu" + std::to_string(processor) + " 10,240}\n";
    text += "]]\n";
    return text;
}

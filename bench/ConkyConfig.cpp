/*
 * Builds, as text in memory, the configurations and the Lua script that conky is run with; writing
 * them to disk is left to the caller. Both configurations start from the same Settings block,
 * which carries the interval from ConkyUpdateInterval, and then add their own part. The dial
 * constants feed both the window size and the script's layout, so a dial configuration and its
 * script must be made for the same number of cores.
 */
#include "bench/ConkyConfig.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double SleepInEveryUpdate = 0.1;
// conky refuses an interval of 0 (its select() fails); a millisecond is the shortest it takes.
constexpr double ShortestInterval = 0.001;

}  // namespace

// At 1 update a second the period of 1 s leaves 0.9; at 5 the period of 0.2 leaves 0.1; from 10 up
// nothing is left and the floor of 0.001 applies. A rate below 1 throws before the division.
double ConkyUpdateInterval(int updatesPerSecond)
{
    if (updatesPerSecond < 1) throw std::invalid_argument("conky needs at least one update a second");
    return std::max(1.0 / updatesPerSecond - SleepInEveryUpdate, ShortestInterval);
}

namespace {

// The three public builders call this first, so that no text, column count or window size is ever
// worked out from zero or a negative count.
void CheckCores(int cores)
{
    if (cores < 1) throw std::invalid_argument("conky needs at least one processor to show");
}

// Where the gadget's window stands too, double-buffered like the usual conky set-up, the
// system's DejaVu font (it sets the line height), then the settings of each look.
std::string Settings(int updatesPerSecond, const std::string& more)
{
    // Three decimals are the fewest that keep the shortest interval, 0.001, from being printed as
    // zero.
    char interval[32];
    std::snprintf(interval, sizeof interval, "%.3f", ConkyUpdateInterval(updatesPerSecond));
    // The extra settings land inside the table, just before its closing brace, so they must be
    // empty or whole lines that each end in a comma.
    return "conky.config = {\n"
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
           "    update_interval = " +
           std::string(interval) + ",\n" + more + "}\n\n";
}

// In pixels, except the last. The window's size and the script's layout both use these, so that
// the rows of dials fill the window exactly.
constexpr int DialWidth = 230, DialHeight = 170, DialsARow = 8;

}  // namespace

std::string ConkyConfig(int cores, int updatesPerSecond)
{
    CheckCores(cores);
    std::string text = Settings(updatesPerSecond, "") + "conky.text = [[\n";
    for (int processor = 1; processor <= cores; ++processor) {
        const std::string cpu = "cpu" + std::to_string(processor);
        text += cpu + " ${cpu " + cpu + "}% ${cpubar " + cpu + " 10,240}\n";
    }
    text += "]]\n";
    return text;
}

std::string ConkyDialsConfig(int cores, int updatesPerSecond, const std::string& scriptPath)
{
    CheckCores(cores);
    // Fewer than 8 cores narrow the window to that many columns: 5 cores give 5 columns and 1 row,
    // 1150 by 170 pixels.
    const int columns = cores < DialsARow ? cores : DialsARow;
    // Rounds up, so a part-filled row still gets its height: 12 cores give (12 + 7) / 8 = 2 rows,
    // 340 pixels.
    const int rows = (cores + DialsARow - 1) / DialsARow;
    const std::string width = std::to_string(columns * DialWidth), height = std::to_string(rows * DialHeight);
    // conky puts "conky_" before a hook's name, so 'draw_dials' calls the script's
    // conky_draw_dials. Equal minimum and maximum widths fix the window's width.
    return Settings(updatesPerSecond, "    lua_load = '" + scriptPath +
                                          "',\n    lua_draw_hook_pre = 'draw_dials',\n"
                                          "    minimum_width = " +
                                          width + ",\n    maximum_width = " + width +
                                          ",\n    minimum_height = " + height + ",\n") +
           "conky.text = [[]]\n";
}

std::string ConkyDialsScript(int cores)
{
    CheckCores(cores);
    // Only the head varies: the core count and dial sizes become Lua locals, and the rest is fixed
    // text. Angle turns a load of 0 into -150 degrees, 50 into -90 (upright, as cairo's y axis
    // points down) and 100 into -30. Dials fill rows from the left: processor 10 has i = 9, so
    // column 1 of row 1, at 230, 170.
    return "require 'cairo'\n\n"
           "local cores = " +
           std::to_string(cores) +
           "\n"
           "local width, height, perRow = " +
           std::to_string(DialWidth) + ", " + std::to_string(DialHeight) + ", " + std::to_string(DialsARow) + R"(
local pivotX, pivotY, radius = 115, 137, 110
-- The needle's travel: 60 degrees either side of upright, 0 % on the left.
local function Angle(load) return math.rad(-150 + 1.2 * load) end

local function Dial(cr, left, top, processor)
    local load = tonumber(conky_parse('${cpu cpu' .. processor .. '}')) or 0
    local x, y = left + pivotX, top + pivotY
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.17)
    cairo_rectangle(cr, left, top, width, height)
    cairo_fill(cr)
    -- Three bands along the scale: gray, orange, red.
    local bands = {{0, 60, 0.55, 0.55, 0.55}, {60, 85, 0.96, 0.58, 0.25}, {85, 100, 0.87, 0.36, 0.13}}
    cairo_set_line_width(cr, 8)
    for _, b in ipairs(bands) do
        cairo_set_source_rgb(cr, b[3], b[4], b[5])
        cairo_arc(cr, x, y, radius - 12, Angle(b[1]), Angle(b[2]))
        cairo_stroke(cr)
    end
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85)
    cairo_set_line_width(cr, 2)
    for tick = 0, 100, 10 do
        local a = Angle(tick)
        cairo_move_to(cr, x + (radius - 30) * math.cos(a), y + (radius - 30) * math.sin(a))
        cairo_line_to(cr, x + (radius - 20) * math.cos(a), y + (radius - 20) * math.sin(a))
    end
    cairo_stroke(cr)
    -- The needle: a tapered spike from the pivot, then the hub over its base.
    local a = Angle(load)
    local across = a + math.pi / 2
    cairo_set_source_rgb(cr, 0.74, 0.74, 0.74)
    cairo_move_to(cr, x + 8 * math.cos(across), y + 8 * math.sin(across))
    cairo_line_to(cr, x + (radius - 5) * math.cos(a), y + (radius - 5) * math.sin(a))
    cairo_line_to(cr, x - 8 * math.cos(across), y - 8 * math.sin(across))
    cairo_close_path(cr)
    cairo_fill(cr)
    cairo_set_source_rgb(cr, 0.53, 0.53, 0.53)
    cairo_arc(cr, x, y, 16, 0, 2 * math.pi)
    cairo_fill(cr)
    cairo_set_source_rgb(cr, 1, 1, 1)
    cairo_select_font_face(cr, 'DejaVu Sans', CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD)
    cairo_set_font_size(cr, 14)
    cairo_move_to(cr, left + 100, top + 165)
    cairo_show_text(cr, string.format('%d', load))
end

function conky_draw_dials()
    if conky_window == nil then return end
    local surface = cairo_xlib_surface_create(conky_window.display, conky_window.drawable, conky_window.visual,
                                              conky_window.width, conky_window.height)
    local cr = cairo_create(surface)
    for processor = 1, cores do
        local i = processor - 1
        Dial(cr, (i % perRow) * width, math.floor(i / perRow) * height, processor)
    end
    cairo_destroy(cr)
    cairo_surface_destroy(surface)
end
)";
}

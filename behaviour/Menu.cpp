/*
 * Holds the table of menu items and turns items into captions, frame rates and opacities and back.
 * Everything rests on the numeric order of MenuItem: an item's number is its place in the table,
 * and the speed and opacity items are two unbroken runs whose offsets index the settings' value
 * tables. Moving an enumerator therefore means moving its table row, and its value if it has one.
 */
#include "behaviour/Menu.h"

#include "settings/SettingsCodec.h"

namespace {

// Positions in the Submenus array of the header; reordering that array means renumbering these.
constexpr int StyleMenu = 0, SizeMenu = 1, DisplayMenu = 2, ScaleMenu = 3, HandMenu = 4, NumberMenu = 5, UsageMenu = 6,
              SpeedMenu = 7, OpacityMenu = 8;

// Start of each run of value items: an item's number less this gives its index in the value table,
// and adding it to an index gives the item back.
constexpr int FirstSpeed = IndexOf(MenuItem::Speed1);
constexpr int FirstOpacity = IndexOf(MenuItem::Opacity10);
// These catch an item or a value added on one side only. They compare counts, so two values
// swapped within a table still compile.
static_assert(IndexOf(MenuItem::Speed20) - FirstSpeed + 1 == static_cast<int>(FrameRateValues.size()));
static_assert(IndexOf(MenuItem::Opacity100) - FirstOpacity + 1 == static_cast<int>(OpacityValues.size()));

}  // namespace

// Rows must follow the enum's order, because EntryOf indexes by the item's number and never looks
// at the Item field. A row too many fails to compile, but a missing one would leave a zeroed entry
// at the end.
const std::array<MenuEntry, MenuItemCount> MenuItems{{
    {MenuItem::Rows, StyleMenu, MarkKind::Radio, "rowsItem"},
    {MenuItem::Columns, StyleMenu, MarkKind::Radio, "columnsItem"},
    {MenuItem::Normal, SizeMenu, MarkKind::Radio, "normalItem"},
    {MenuItem::Small, SizeMenu, MarkKind::Radio, "smallItem"},
    {MenuItem::ProcessorUsage, DisplayMenu, MarkKind::Radio, "processorUsageItem"},
    {MenuItem::AllCoreUsage, DisplayMenu, MarkKind::Radio, "allCoreUsageItem"},
    {MenuItem::ShowScale, ScaleMenu, MarkKind::Radio, "showScaleItem"},
    {MenuItem::HideScale, ScaleMenu, MarkKind::Radio, "hideScaleItem"},
    {MenuItem::GrayHand, HandMenu, MarkKind::Radio, "grayHandItem"},
    {MenuItem::ColorHand, HandMenu, MarkKind::Radio, "colorHandItem"},
    {MenuItem::ShowNumber, NumberMenu, MarkKind::Radio, "showNumberItem"},
    {MenuItem::HideNumber, NumberMenu, MarkKind::Radio, "hideNumberItem"},
    {MenuItem::ShowUsage, UsageMenu, MarkKind::Radio, "showUsageItem"},
    {MenuItem::HideUsage, UsageMenu, MarkKind::Radio, "hideUsageItem"},
    {MenuItem::Speed1, SpeedMenu, MarkKind::Radio, "speed1Item"},
    {MenuItem::Speed2, SpeedMenu, MarkKind::Radio, "speed2Item"},
    {MenuItem::Speed5, SpeedMenu, MarkKind::Radio, "speed5Item"},
    {MenuItem::Speed10, SpeedMenu, MarkKind::Radio, "speed10Item"},
    {MenuItem::Speed15, SpeedMenu, MarkKind::Radio, "speed15Item"},
    {MenuItem::Speed20, SpeedMenu, MarkKind::Radio, "speed20Item"},
    {MenuItem::Opacity10, OpacityMenu, MarkKind::Radio, "opacity10Item"},
    {MenuItem::Opacity20, OpacityMenu, MarkKind::Radio, "opacity20Item"},
    {MenuItem::Opacity30, OpacityMenu, MarkKind::Radio, "opacity30Item"},
    {MenuItem::Opacity40, OpacityMenu, MarkKind::Radio, "opacity40Item"},
    {MenuItem::Opacity50, OpacityMenu, MarkKind::Radio, "opacity50Item"},
    {MenuItem::Opacity60, OpacityMenu, MarkKind::Radio, "opacity60Item"},
    {MenuItem::Opacity70, OpacityMenu, MarkKind::Radio, "opacity70Item"},
    {MenuItem::Opacity80, OpacityMenu, MarkKind::Radio, "opacity80Item"},
    {MenuItem::Opacity90, OpacityMenu, MarkKind::Radio, "opacity90Item"},
    {MenuItem::Opacity100, OpacityMenu, MarkKind::Radio, "opacity100Item"},
    {MenuItem::StayOnTop, NoSubmenu, MarkKind::Toggle, "stayOnTopItem"},
    {MenuItem::AutoRun, NoSubmenu, MarkKind::Toggle, "autoRunItem"},
    {MenuItem::HelpPage, NoSubmenu, MarkKind::None, "helpPageItem"},
    {MenuItem::About, NoSubmenu, MarkKind::None, "aboutItem"},
    {MenuItem::Minimize, NoSubmenu, MarkKind::None, "minimizeItem"},
    {MenuItem::Exit, NoSubmenu, MarkKind::None, "exitItem"},
}};

const MenuEntry& EntryOf(MenuItem item) { return MenuItems[static_cast<std::size_t>(IndexOf(item))]; }

std::string MenuCaption(MenuItem item)
{
    // Speed and opacity items are answered before the switch, which has no cases for them.
    if (const auto fps = FrameRateOf(item)) return std::to_string(*fps) + " FPS";
    // The percentage comes from the item's place in its run, not from the value OpacityOf returns:
    // Opacity30 is two places after Opacity10, so (2 + 1) * 10 gives 30%. The items must stay in
    // steps of ten.
    if (OpacityOf(item)) return std::to_string((IndexOf(item) - FirstOpacity + 1) * 10) + "%";
    switch (item) {
    case MenuItem::Rows: return "Rows";
    case MenuItem::Columns: return "Columns";
    case MenuItem::Normal: return "Normal";
    case MenuItem::Small: return "Small";
    case MenuItem::ProcessorUsage: return "Processor Usage";
    case MenuItem::AllCoreUsage: return "All Core Usage";
    case MenuItem::ShowScale: return "Show";
    case MenuItem::HideScale: return "Hide";
    case MenuItem::GrayHand: return "Gray Hand";
    case MenuItem::ColorHand: return "Color Hand";
    case MenuItem::ShowNumber: return "Show CPU";
    case MenuItem::HideNumber: return "Hide CPU";
    case MenuItem::ShowUsage: return "Show";
    case MenuItem::HideUsage: return "Hide";
    case MenuItem::StayOnTop: return "Stay on Top";
    case MenuItem::AutoRun: return "Auto Run";
    case MenuItem::HelpPage: return "Help Page";
    case MenuItem::About: return "About";
    case MenuItem::Minimize: return "Minimize";
    case MenuItem::Exit: return "Exit";
    // Reached only by a number outside the enum's items, such as one cast by MenuItemAt; the
    // caption is then empty.
    default: return {};
    }
}

std::string CoreUsageCaption(int coreCount)
{
    // Only exactly 1 takes the singular, so 0 gives "0 Cores Usage".
    return std::to_string(coreCount) + (coreCount == 1 ? " Core Usage" : " Cores Usage");
}

// Needs an exact match: a rate that is not in the table gives nothing rather than the nearest
// item.
std::optional<MenuItem> SpeedItemFor(int framesPerSecond)
{
    for (std::size_t i = 0; i < FrameRateValues.size(); ++i)
        if (FrameRateValues[i] == framesPerSecond) return MenuItemAt(FirstSpeed + static_cast<int>(i));
    return std::nullopt;
}

// The reverse of OpacityOf, with the same exact match; a caller must be ready for no item at all.
std::optional<MenuItem> OpacityItemFor(int opacity)
{
    for (std::size_t i = 0; i < OpacityValues.size(); ++i)
        if (OpacityValues[i] == opacity) return MenuItemAt(FirstOpacity + static_cast<int>(i));
    return std::nullopt;
}

std::optional<int> FrameRateOf(MenuItem item)
{
    // Speed5 is two places after Speed1, so it reads the third rate. Rows gives a negative offset
    // and Opacity10 gives 6, one past the six rates; both return nothing.
    const int at = IndexOf(item) - FirstSpeed;
    if (at < 0 || at >= static_cast<int>(FrameRateValues.size())) return std::nullopt;
    return FrameRateValues[static_cast<std::size_t>(at)];
}

std::optional<int> OpacityOf(MenuItem item)
{
    // Items before the run give a negative offset, and StayOnTop, just after it, gives 10, one
    // past the last value. The range check thus doubles as the test for being an opacity item.
    const int at = IndexOf(item) - FirstOpacity;
    if (at < 0 || at >= static_cast<int>(OpacityValues.size())) return std::nullopt;
    return OpacityValues[static_cast<std::size_t>(at)];
}

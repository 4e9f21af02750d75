#pragma once
// The popup menu as the gadget knows it: every item, the submenu it sits in, its caption and the
// kind of mark it carries. Front-ends build their menus from this one table and tell the gadget
// which item was chosen; the gadget alone decides the marks.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The items stand in their menu's groups.
// clang-format off
enum class MenuItem : std::uint8_t {
    Rows,
    Columns,
    Normal,
    Small,
    ProcessorUsage,
    AllCoreUsage,
    ShowScale,
    HideScale,
    GrayHand,
    ColorHand,
    ShowNumber,
    HideNumber,
    ShowUsage,
    HideUsage,
    Speed1,
    Speed2,
    Speed5,
    Speed10,
    Speed15,
    Speed20,
    Opacity10,
    Opacity20,
    Opacity30,
    Opacity40,
    Opacity50,
    Opacity60,
    Opacity70,
    Opacity80,
    Opacity90,
    Opacity100,
    StayOnTop,
    AutoRun,
    HelpPage,
    About,
    Minimize,
    Exit,
};
// clang-format on
inline constexpr int MenuItemCount = static_cast<int>(MenuItem::Exit) + 1;

// Radio items sit in a submenu, one of which is marked; toggles carry a mark of their own;
// commands carry none.
enum class MarkKind : std::uint8_t { Radio, Toggle, None };

struct SubmenuEntry {
    std::string_view Caption;
    std::string_view Name;  // the front-end's Name for it, for tests and accessibility
};

inline constexpr std::array<SubmenuEntry, 9> Submenus{{
    {"Style", "styleMenu"},
    {"Size", "sizeMenu"},
    {"Display", "displayMenu"},
    {"Scale", "scaleMenu"},
    {"Hand", "handMenu"},
    {"Number", "numberMenu"},
    {"Usage", "usageMenu"},
    {"Speed", "speedMenu"},
    {"Opacity", "opacityMenu"},
}};
inline constexpr int NoSubmenu = -1;

struct MenuEntry {
    MenuItem Item;
    int Submenu;  // index into Submenus, or NoSubmenu for the menu's own items
    MarkKind Mark;
    std::string_view Name;
};

// In the order the menu shows them.
extern const std::array<MenuEntry, MenuItemCount> MenuItems;

const MenuEntry& EntryOf(MenuItem item);

// The caption the menu is built with, before any processor count is known; the "All Core Usage"
// item is renamed at start-up for the processor count (CoreUsageCaption).
std::string MenuCaption(MenuItem item);

// "1 Core Usage", "8 Cores Usage".
std::string CoreUsageCaption(int coreCount);

// The Speed and Opacity items stand for the values of the settings' tables, in order.
std::optional<MenuItem> SpeedItemFor(int framesPerSecond);
std::optional<MenuItem> OpacityItemFor(int opacity);
std::optional<int> FrameRateOf(MenuItem item);
std::optional<int> OpacityOf(MenuItem item);

constexpr MenuItem MenuItemAt(int index) { return static_cast<MenuItem>(index); }
constexpr int IndexOf(MenuItem item) { return static_cast<int>(item); }

// Every value the settings file can hold starts the gadget with the matching item marked: one
// mark in every submenu, the right one, and the toggles as their flags say.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/behaviour/GadgetRig.h"

namespace {

// One saved-settings variation and the menu item it must leave marked. The function edits a
// default GaugeSettings, so a case names just the field it is about.
struct LoadedMarkCase {
    std::string Name;
    std::function<void(GaugeSettings&)> saved;
    MenuItem Item;
    // The test reads this for items outside a submenu only; inside one, the item is expected to be
    // marked whatever this says.
    bool Marked = true;  // toggles may be expected off
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// object's raw bytes.
void PrintTo(const LoadedMarkCase& c, std::ostream* out) { *out << c.Name; }

// Each name joins a field to its value or state, as in Opacity25, LayoutRowsOn or ShowScale2.
// Names become test name suffixes, so they must stay unique and use only letters, digits and
// underscores.
std::vector<LoadedMarkCase> LoadedMarkCases()
{
    std::vector<LoadedMarkCase> cases;
    const std::pair<int, MenuItem> opacities[] = {
        {25, MenuItem::Opacity10}, {52, MenuItem::Opacity20}, {77, MenuItem::Opacity30}, {106, MenuItem::Opacity40},
        {128, MenuItem::Opacity50}, {155, MenuItem::Opacity60}, {180, MenuItem::Opacity70}, {207, MenuItem::Opacity80},
        {237, MenuItem::Opacity90}, {255, MenuItem::Opacity100},
        {102, MenuItem::Opacity100},  // not a menu value: the default
    };
    // The init-capture copies the value, as the lambda runs long after this local table is gone;
    // C++17 also forbids capturing a structured binding by its name.
    for (const auto& [value, item] : opacities)
        cases.push_back({"Opacity" + std::to_string(value),
            [v = value](GaugeSettings& s) { s.Opacity = static_cast<std::uint8_t>(v); }, item});
    const std::pair<int, MenuItem> rates[] = {
        {1, MenuItem::Speed1}, {2, MenuItem::Speed2}, {5, MenuItem::Speed5}, {10, MenuItem::Speed10},
        {15, MenuItem::Speed15}, {20, MenuItem::Speed20}, {30, MenuItem::Speed10},  // 30: the default
    };
    for (const auto& [value, item] : rates)
        cases.push_back({"Rate" + std::to_string(value),
            [v = value](GaugeSettings& s) { s.FramesPerSecond = static_cast<std::uint8_t>(v); }, item});

    using Field = std::uint8_t GaugeSettings::*;
    // The pointer to member lets one lambda body set whichever field a row names. The lambdas copy
    // that pointer, not the row, which dies when this function returns.
    struct Pair {
        const char* Name;
        Field Member;
        MenuItem On;
        MenuItem Off;
    };
    const Pair choices[] = {
        {"LayoutRows", &GaugeSettings::LayoutRows, MenuItem::Rows, MenuItem::Columns},
        {"GrayHand", &GaugeSettings::GrayHand, MenuItem::GrayHand, MenuItem::ColorHand},
        {"SmallSize", &GaugeSettings::SmallSize, MenuItem::Small, MenuItem::Normal},
        {"ProcessorMode", &GaugeSettings::ProcessorMode, MenuItem::ProcessorUsage, MenuItem::AllCoreUsage},
    };
    for (const Pair& p : choices) {
        cases.push_back({std::string(p.Name) + "On", [f = p.Member](GaugeSettings& s) { s.*f = ChoiceOn; }, p.On});
        cases.push_back({std::string(p.Name) + "Off", [f = p.Member](GaugeSettings& s) { s.*f = ChoiceOff; }, p.Off});
    }
    const Pair flags[] = {
        {"ShowNumber", &GaugeSettings::ShowNumber, MenuItem::ShowNumber, MenuItem::HideNumber},
        {"ShowScale", &GaugeSettings::ShowScale, MenuItem::ShowScale, MenuItem::HideScale},
        {"ShowUsage", &GaugeSettings::ShowUsage, MenuItem::ShowUsage, MenuItem::HideUsage},
    };
    // Any non-zero flag counts as on.
    for (const Pair& p : flags)
        for (const std::uint8_t value : {0, 1, 2})
            cases.push_back({std::string(p.Name) + std::to_string(value),
                [f = p.Member, value](GaugeSettings& s) { s.*f = value; }, value ? p.On : p.Off});

    // A toggle has no opposite item to expect, so value 0 names the same item with Marked false,
    // while 1 and 2 both expect the mark.
    for (const std::uint8_t value : {0, 1, 2}) {
        cases.push_back({"StayOnTop" + std::to_string(value), [value](GaugeSettings& s) { s.StayOnTop = value; },
            MenuItem::StayOnTop, value != 0});
        cases.push_back({"AutoRun" + std::to_string(value), [value](GaugeSettings& s) { s.AutoRunEnabled = value; },
            MenuItem::AutoRun, value != 0});
    }
    return cases;
}

class LoadedMark : public ::testing::TestWithParam<LoadedMarkCase> {};

TEST_P(LoadedMark, OneMarkPerSubmenuAndTheRightOne)
{
    const LoadedMarkCase& c = GetParam();
    GadgetRig rig(2);
    GaugeSettings saved;
    // All other fields keep their defaults, so a wrong mark elsewhere comes from this one value or
    // from the defaults.
    c.saved(saved);
    rig.Storage->Keep(saved);
    ASSERT_EQ(rig.Start(), StartOutcome::Running);

    // Checked for every submenu, not just the case's own, so a group left with no mark or with two
    // fails too.
    for (int submenu = 0; submenu < static_cast<int>(Submenus.size()); ++submenu)
        EXPECT_EQ(rig.Desktop.MarkedIn(submenu).size(), 1u) << Submenus[static_cast<std::size_t>(submenu)].Name;
    const int submenu = EntryOf(c.Item).Submenu;
    if (submenu == NoSubmenu) {
        EXPECT_EQ(rig.Desktop.IsMarked(c.Item), c.Marked);
    } else {
        // Comparing the whole list proves both that the item is marked and that no neighbour is.
        EXPECT_EQ(rig.Desktop.MarkedIn(submenu), std::vector<MenuItem>{c.Item});
    }
    // What the menu shows is what the gadget holds.
    for (const MenuEntry& entry : MenuItems)
        EXPECT_EQ(rig.Desktop.IsMarked(entry.Item), rig.Behaviour().IsMarked(entry.Item)) << entry.Name;
}

INSTANTIATE_TEST_SUITE_P(EverySavedValue, LoadedMark, ::testing::ValuesIn(LoadedMarkCases()),
    [](const auto& info) { return info.param.Name; });

}  // namespace

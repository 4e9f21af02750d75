/*
 * Checks the settings layer that converts the window's place between the logical pixels kept in
 * the file and the pixels the core works in. Loading multiplies the kept place by the scale the
 * first callback gives for it; saving divides by the scale the second callback gives at that
 * moment. Each test builds a Rig, sets its scales and compares what the core receives with what
 * ends up in the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "desktop/wayland/LogicalPlaceSettings.h"

namespace {

// The settings file as a record in memory.
class RecordStorage final : public SettingsStorage {
public:
    std::optional<std::string> Prepare() override { return std::nullopt; }
    void Load(GaugeSettings& settings) override { settings = Kept; }
    void Save(const GaugeSettings& settings) override { Kept = settings; }
    GaugeSettings Kept;
};

// Both callbacks capture this, so a Rig has to stay where it was built. File comes before Storage
// because Storage's initializer uses it.
struct Rig {
    std::shared_ptr<RecordStorage> File = std::make_shared<RecordStorage>();
    double StartScale = 1.0;
    double Scale = 1.0;
    int ToldLeft = 0;
    int ToldTop = 0;
    LogicalPlaceSettings Storage{File,
        [this](int left, int top) {
            ToldLeft = left;
            ToldTop = top;
            return StartScale;
        },
        [this] { return Scale; }};
};

TEST(LogicalPlaceSettings, TheCoreGetsThePlaceAtTheStartingOutputsScale)
{
    Rig rig;
    rig.File->Kept.WindowLeft = 1500;
    rig.File->Kept.WindowTop = 100;
    rig.StartScale = 2.0;
    GaugeSettings loaded;
    rig.Storage.Load(loaded);
    EXPECT_EQ(rig.ToldLeft, 1500);
    EXPECT_EQ(rig.ToldTop, 100);
    EXPECT_EQ(loaded.WindowLeft, 3000);
    EXPECT_EQ(loaded.WindowTop, 200);
    // Nothing else is touched.
    EXPECT_EQ(loaded.Opacity, rig.File->Kept.Opacity);
}

TEST(LogicalPlaceSettings, TheFileGetsTheLogicalPlaceWhateverTheScaleNow)
{
    Rig rig;
    GaugeSettings settings;
    settings.Opacity = 200;
    const struct {
        double Scale;
        int Left;
        int Top;
        int LogicalLeft;
        int LogicalTop;
    } cases[] = {
        {1.0, 525, 205, 525, 205},         // the same numbers as on X11
        {2.0, 3000, 200, 1500, 100},       // a place on the output at 2
        {1.25, 1876, 125, 1501, 100},      // 1500.8: the nearest whole pixel
        {2.0, -2048, -1536, -1024, -768},  // an output left of and above the first
    };
    for (const auto& c : cases) {
        // One Storage serves all four rows, so a scale remembered from an earlier save would fail
        // at the next row.
        rig.Scale = c.Scale;
        settings.WindowLeft = c.Left;
        settings.WindowTop = c.Top;
        rig.Storage.Save(settings);
        EXPECT_EQ(rig.File->Kept.WindowLeft, c.LogicalLeft) << c.Scale;
        EXPECT_EQ(rig.File->Kept.WindowTop, c.LogicalTop) << c.Scale;
        EXPECT_EQ(rig.File->Kept.Opacity, 200);
    }
}

TEST(LogicalPlaceSettings, APlaceNeverSavedStaysUnsavedAtAnyScale)
{
    Rig rig;
    // Scaling the unsaved mark like a real place would give -2 on load, so -1 has to pass through
    // both conversions unchanged.
    rig.StartScale = 2.0;
    rig.Scale = 2.0;
    GaugeSettings loaded;
    rig.Storage.Load(loaded);
    EXPECT_EQ(rig.ToldLeft, -1);
    EXPECT_EQ(loaded.WindowLeft, -1);
    EXPECT_EQ(loaded.WindowTop, -1);
    rig.Storage.Save(loaded);
    EXPECT_EQ(rig.File->Kept.WindowLeft, -1);
    EXPECT_EQ(rig.File->Kept.WindowTop, -1);
}

}  // namespace

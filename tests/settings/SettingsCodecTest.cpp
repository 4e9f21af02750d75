/*
 * Checks how the gauge's settings turn into a fixed 19-byte record and back. Encoded and Decoded
 * wrap the codec, and Decoded also runs ValidateSettings, which replaces codes it does not accept
 * with defaults. Known byte sequences pin the stored layout in both directions, so moving a field
 * breaks these tests. The field cases then change a single byte of the default record and follow
 * it through decoding, validation and encoding.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "settings/SettingsCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The check is EXPECT because GoogleTest's fatal asserts need a function returning void; after a
// failed decode the test goes on with the settings as they are.
GaugeSettings Decoded(const Bytes& bytes)
{
    GaugeSettings s;
    EXPECT_TRUE(DecodeSettings(bytes, s));
    ValidateSettings(s);
    return s;
}

// Copied into a vector so that results can be compared with the tables below and cut into pieces.
Bytes Encoded(const GaugeSettings& s)
{
    const auto bytes = EncodeSettings(s);
    return Bytes(bytes.begin(), bytes.end());
}

// The field cases start from this record too, so a change to a default has to be followed there as
// well.
const Bytes DefaultsAt100And200 = {
    0x02, 0xFF, 0x00, 0x01, 0x0A, 0x01, 0x02, 0x02, 0x64, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
const Bytes ChangedChoices = {
    0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

}  // namespace

TEST(SettingsCodec, DefaultsWithAPositionEncodeToTheKnownBytes)
{
    GaugeSettings s;
    s.WindowLeft = 100;
    s.WindowTop = 200;
    EXPECT_EQ(Encoded(s), DefaultsAt100And200);

    GaugeSettings read;
    // Neither the default nor the stored value, so the check for 100 shows that decoding
    // overwrites what was there.
    read.WindowLeft = 5;
    ASSERT_TRUE(DecodeSettings(DefaultsAt100And200, read));
    EXPECT_EQ(Encoded(read), DefaultsAt100And200);
    EXPECT_EQ(read.WindowLeft, 100);
    EXPECT_EQ(read.WindowTop, 200);
}

TEST(SettingsCodec, MenuChoicesEncodeToTheKnownBytes)
{
    GaugeSettings s;
    s.LayoutRows = ChoiceOn;     // "Rows"
    s.SmallSize = ChoiceOn;      // "Small"
    s.ProcessorMode = ChoiceOn;  // "Processor Usage"
    s.GrayHand = ChoiceOff;      // "Color Hand"
    s.FramesPerSecond = 20;
    s.Opacity = 128;  // "50%"
    s.WindowLeft = 10;
    s.WindowTop = 20;
    EXPECT_EQ(Encoded(s), ChangedChoices);

    const GaugeSettings read = Decoded(ChangedChoices);
    EXPECT_EQ(read.LayoutRows, ChoiceOn);
    EXPECT_EQ(read.Opacity, 128);
    EXPECT_EQ(read.FramesPerSecond, 20);
    EXPECT_EQ(read.GrayHand, ChoiceOff);
    EXPECT_EQ(read.WindowLeft, 10);
    EXPECT_EQ(read.WindowTop, 20);
}

TEST(SettingsCodec, NegativeAndExtremePositionsRoundTripInTwosComplement)
{
    GaugeSettings s;
    s.WindowLeft = -1;
    s.WindowTop = INT32_MIN;
    const Bytes bytes = Encoded(s);
    // Offsets 8 to 15 hold the two positions, four bytes each with the lowest first: INT32_MIN,
    // 0x80000000, is stored as 00 00 00 80.
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 16), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}));
    GaugeSettings read;
    ASSERT_TRUE(DecodeSettings(bytes, read));
    EXPECT_EQ(read.WindowLeft, -1);
    EXPECT_EQ(read.WindowTop, INT32_MIN);
}

// Zero is not an accepted code, so choices, opacity and frame rate fall back to their defaults.
// For flags it means off, and for positions it is an ordinary coordinate that must not turn into
// the default of -1.
TEST(SettingsCodec, NineteenZeroBytesGiveDefaultsForCodesAndZeroForTheRest)
{
    const GaugeSettings s = Decoded(Bytes(19, 0));
    EXPECT_EQ(s.LayoutRows, 2);
    EXPECT_EQ(s.Opacity, 255);
    EXPECT_FALSE(IsFlagOn(s.AutoRunEnabled));
    EXPECT_FALSE(IsFlagOn(s.StayOnTop));
    EXPECT_EQ(s.FramesPerSecond, 10);
    EXPECT_EQ(s.GrayHand, 1);
    EXPECT_EQ(s.SmallSize, 2);
    EXPECT_EQ(s.ProcessorMode, 2);
    EXPECT_EQ(s.WindowLeft, 0);
    EXPECT_EQ(s.WindowTop, 0);
    EXPECT_FALSE(IsFlagOn(s.ShowNumber));
    EXPECT_FALSE(IsFlagOn(s.ShowScale));
    EXPECT_FALSE(IsFlagOn(s.ShowUsage));
}

TEST(SettingsCodec, OtherSizesReadNothing)
{
    // 18 and 20 are one byte off on either side, and 38 is two whole records; the size must match
    // exactly.
    for (const std::size_t size : {0u, 1u, 18u, 20u, 38u}) {
        GaugeSettings s;
        s.WindowLeft = 77;
        // Comparing encoded bytes covers all the stored fields at once. The filler byte 0x01 would
        // turn the 77 into 0x01010101 if it were read.
        const Bytes before = Encoded(s);
        EXPECT_FALSE(DecodeSettings(Bytes(size, 0x01), s)) << size;
        EXPECT_EQ(Encoded(s), before) << size;
    }
}

TEST(SettingsCodec, APartialReadKeepsOnlyTheWholeFieldsRead)
{
    GaugeSettings s;
    // Ten bytes: the eight single-byte fields, and half of WindowLeft, which must stay unread.
    DecodeSettingsPrefix(Bytes(ChangedChoices.begin(), ChangedChoices.begin() + 10), s);
    EXPECT_EQ(s.LayoutRows, ChoiceOn);
    EXPECT_EQ(s.FramesPerSecond, 20);
    EXPECT_EQ(s.ProcessorMode, ChoiceOn);
    // Still the default: using the two bytes that are there would have given 10, a position nobody
    // stored.
    EXPECT_EQ(s.WindowLeft, -1);
    EXPECT_EQ(s.WindowTop, -1);
    EXPECT_EQ(s.ShowNumber, 1);
}

// Offset counts bytes in the 19-byte record; Expected is what that byte holds after validation and
// encoding again.
struct FieldCase {
    const char* Name;
    std::size_t Offset;
    std::uint8_t Stored;
    std::uint8_t Expected;
};

// The cast makes the byte print as a number; a uint8_t would go out as a character.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.Name << " stored as " << int(c.Stored); }

class SettingsValidation : public testing::TestWithParam<FieldCase> {};

TEST_P(SettingsValidation, ReadsTheByteThroughValidation)
{
    const FieldCase& c = GetParam();
    // A copy, so a changed byte does not leak into the next case.
    Bytes bytes = DefaultsAt100And200;
    bytes[c.Offset] = c.Stored;
    const Bytes after = Encoded(Decoded(bytes));
    EXPECT_EQ(after[c.Offset], c.Expected);
    // Nothing else moves.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != c.Offset) {
            EXPECT_EQ(after[i], DefaultsAt100And200[i]) << "byte " << i;
        }
    }
}

// A code that is not accepted becomes the field's default, not the nearest accepted value: 30
// frames become 10 although 20 is accepted. Defaults differ by field, so a stored 0 gives 2 for
// LayoutRows but 1 for GrayHand. An opacity of 102 falls back to 255, while 237 and 25 stay.
INSTANTIATE_TEST_SUITE_P(Codes, SettingsValidation,
    testing::Values(FieldCase{"LayoutRowsZero", 0, 0, 2}, FieldCase{"LayoutRowsThree", 0, 3, 2},
        FieldCase{"LayoutRowsOn", 0, 1, 1}, FieldCase{"OpacityPercentOf255", 1, 102, 255},
        FieldCase{"OpacityNinetyPercent", 1, 237, 237}, FieldCase{"OpacityTenPercent", 1, 25, 25},
        FieldCase{"OpacityZero", 1, 0, 255}, FieldCase{"ThirtyFps", 4, 30, 10}, FieldCase{"ZeroFps", 4, 0, 10},
        FieldCase{"OneFps", 4, 1, 1}, FieldCase{"FifteenFps", 4, 15, 15}, FieldCase{"GrayHandZero", 5, 0, 1},
        FieldCase{"GrayHandOff", 5, 2, 2}, FieldCase{"SmallSize255", 6, 255, 2},
        FieldCase{"ProcessorModeSeven", 7, 7, 2},
        // Flags are never rewritten: 2 and 255 are both "on".
        FieldCase{"AutoRunTwo", 2, 2, 2}, FieldCase{"StayOnTop255", 3, 255, 255}, FieldCase{"ShowNumberTwo", 16, 2, 2},
        FieldCase{"ShowScaleTwo", 17, 2, 2}, FieldCase{"ShowUsageTwo", 18, 2, 2}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.Name); });

TEST(SettingsCodec, AFlagByteOfTwoCountsAsOn)
{
    Bytes bytes = Bytes(19, 0);
    // A test for equality with 1 would read this as off. The next byte stays 0 to show that the
    // neighbouring flag is not affected.
    bytes[17] = 2;  // ShowScale
    const GaugeSettings s = Decoded(bytes);
    EXPECT_TRUE(IsFlagOn(s.ShowScale));
    EXPECT_FALSE(IsFlagOn(s.ShowUsage));
}

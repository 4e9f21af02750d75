/*
 * Converts the settings record to and from its 19-byte image and replaces codes that have no
 * meaning. Encoding and decoding rely on the same fixed offsets: eight single bytes at 0 to 7,
 * 32-bit integers at 8 and 12, flags at 16 to 18, so a layout change must be made on both sides.
 * Decoding copies values unchecked, which is why ValidateSettings has to run after it.
 */
#include "settings/SettingsCodec.h"

#include <algorithm>

namespace {

bool IsChoiceCode(std::uint8_t code) { return code == ChoiceOn || code == ChoiceOff; }

template <std::size_t N>
bool IsOneOf(std::uint8_t value, const std::array<std::uint8_t, N>& allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

void PutInt32(SettingsBytes& out, std::size_t at, std::int32_t value)
{
    // Shifting the unsigned form gives the same bytes on any platform, negatives included: -2
    // becomes 0xFFFFFFFE and is stored as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(std::span<const std::uint8_t> in, std::size_t at)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);  // two's complement, as C++20 defines it
}

}  // namespace

void ValidateSettings(GaugeSettings& settings)
{
    const GaugeSettings defaults;
    if (!IsChoiceCode(settings.LayoutRows)) settings.LayoutRows = defaults.LayoutRows;
    // A value off the list goes to the default, not to its nearest neighbour: 100 becomes 255, not
    // 106.
    if (!IsOneOf(settings.Opacity, OpacityValues)) settings.Opacity = defaults.Opacity;
    if (!IsOneOf(settings.FramesPerSecond, FrameRateValues)) settings.FramesPerSecond = defaults.FramesPerSecond;
    if (!IsChoiceCode(settings.GrayHand)) settings.GrayHand = defaults.GrayHand;
    if (!IsChoiceCode(settings.SmallSize)) settings.SmallSize = defaults.SmallSize;
    if (!IsChoiceCode(settings.ProcessorMode)) settings.ProcessorMode = defaults.ProcessorMode;
}

SettingsBytes EncodeSettings(const GaugeSettings& s)
{
    SettingsBytes out{};
    out[0] = s.LayoutRows;
    out[1] = s.Opacity;
    out[2] = s.AutoRunEnabled;
    out[3] = s.StayOnTop;
    out[4] = s.FramesPerSecond;
    out[5] = s.GrayHand;
    out[6] = s.SmallSize;
    out[7] = s.ProcessorMode;
    PutInt32(out, 8, s.WindowLeft);
    PutInt32(out, 12, s.WindowTop);
    out[16] = s.ShowNumber;
    out[17] = s.ShowScale;
    out[18] = s.ShowUsage;
    return out;
}

void DecodeSettingsPrefix(std::span<const std::uint8_t> prefix, GaugeSettings& s)
{
    const std::size_t n = std::min(prefix.size(), SettingsFileSize);
    // Field by field in file order, as each one is read on its own.
    std::uint8_t* const bytes[] = {&s.LayoutRows, &s.Opacity, &s.AutoRunEnabled, &s.StayOnTop, &s.FramesPerSecond,
        &s.GrayHand, &s.SmallSize, &s.ProcessorMode};
    for (std::size_t i = 0; i < 8 && i < n; ++i) *bytes[i] = prefix[i];
    // Each bound is the field's offset plus its width, so a cut integer is skipped whole: with 14
    // bytes WindowLeft is read from 8 to 11, while WindowTop, which needs 12 to 15, keeps its
    // value.
    if (n >= 12) s.WindowLeft = GetInt32(prefix, 8);
    if (n >= 16) s.WindowTop = GetInt32(prefix, 12);
    if (n >= 17) s.ShowNumber = prefix[16];
    if (n >= 18) s.ShowScale = prefix[17];
    if (n >= 19) s.ShowUsage = prefix[18];
}

bool DecodeSettings(std::span<const std::uint8_t> file, GaugeSettings& settings)
{
    if (file.size() != SettingsFileSize) return false;
    DecodeSettingsPrefix(file, settings);
    return true;
}

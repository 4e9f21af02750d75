#pragma once
// The settings record's file form and the checks applied to whatever was read from it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "settings/GaugeSettings.h"

inline constexpr std::size_t SettingsFileSize = 19;
inline constexpr const char* SettingsFileName = "sorvane.ini";

// The opacity menu's ten values ("10%" ... "100%") and the speed menu's six frame rates.
inline constexpr std::array<std::uint8_t, 10> OpacityValues = {25, 52, 77, 106, 128, 155, 180, 207, 237, 255};
inline constexpr std::array<std::uint8_t, 6> FrameRateValues = {1, 2, 5, 10, 15, 20};

using SettingsBytes = std::array<std::uint8_t, SettingsFileSize>;

// Replaces every coded field that holds no valid code by its default. Flags and the window
// position are left as they are: any non-zero flag counts as on, and the position is checked
// against the screen only when the window is placed.
void ValidateSettings(GaugeSettings& settings);

// The 19 bytes of the file: fields in declaration order, no gaps, little-endian.
SettingsBytes EncodeSettings(const GaugeSettings& settings);

// Reads the fields from a complete file image. Anything but exactly 19 bytes reads nothing and
// returns false, leaving the record untouched.
bool DecodeSettings(std::span<const std::uint8_t> file, GaugeSettings& settings);

// Reads the fields that lie wholly inside a prefix of the file image, for a read that stopped
// part-way: those fields take the file's values, the rest stay as they are.
void DecodeSettingsPrefix(std::span<const std::uint8_t> prefix, GaugeSettings& settings);

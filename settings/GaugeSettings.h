#pragma once
// The user's preferences as one record. Its file form is 19 bytes, little-endian, fields in
// declaration order (see SettingsFile for reading and writing it).
#include <cstdint>

// The four choice fields hold ChoiceOn (1) or ChoiceOff (2), in memory and on file.
inline constexpr std::uint8_t ChoiceOn = 1;
inline constexpr std::uint8_t ChoiceOff = 2;

struct GaugeSettings {
    std::uint8_t LayoutRows = ChoiceOff;     // 1 "Rows", 2 "Columns"
    std::uint8_t Opacity = 255;              // window alpha, one of the menu's ten values
    std::uint8_t AutoRunEnabled = 0;         // flag: 0 off, anything else on
    std::uint8_t StayOnTop = 1;              // flag
    std::uint8_t FramesPerSecond = 10;       // 1, 2, 5, 10, 15 or 20
    std::uint8_t GrayHand = ChoiceOn;        // 1 "Gray Hand", 2 "Color Hand"
    std::uint8_t SmallSize = ChoiceOff;      // 1 "Small", 2 "Normal"
    std::uint8_t ProcessorMode = ChoiceOff;  // 1 "Processor Usage", 2 "All Core Usage"
    std::int32_t WindowLeft = -1;            // negative: not set
    std::int32_t WindowTop = -1;
    std::uint8_t ShowNumber = 1;  // flag
    std::uint8_t ShowScale = 0;   // flag
    std::uint8_t ShowUsage = 0;   // flag
};

inline constexpr bool IsChoiceOn(std::uint8_t code) { return code == ChoiceOn; }
inline constexpr bool IsFlagOn(std::uint8_t flag) { return flag != 0; }

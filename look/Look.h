#pragma once
// The words every window's look is told in: colours, fonts and how a text sits in its box.
// Sizes are logical pixels, 96 to the inch; a front-end turns them into its toolkit's own.
#include <cstdint>
#include <string>
#include <string_view>

// The dots to the inch the windows are designed for.
inline constexpr double DesignedDpi = 96.0;

// The face of the gadget's own texts: the main window's labels, the dial texts and the About
// window's controls.
inline constexpr std::string_view GadgetFontFamily = "Verdana";

struct Colour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour Black{0, 0, 0};

// Points are 72 to the inch, as the main window's labels and the dial texts are sized; pixels are
// a character's height, as the About window's texts are sized.
enum class FontUnit { Points, Pixels };
enum class FontWeight { Normal, Bold };

struct FontLook {
    std::string Family;
    int Size = 0;
    FontUnit Unit = FontUnit::Pixels;
    FontWeight Weight = FontWeight::Normal;
    bool Underline = false;
    bool operator==(const FontLook&) const = default;
};

// The character height in logical pixels: pixel sizes as they are, points at 96 to the inch,
// rounded to the nearest pixel (14 points are 18.67 pixels and become 19).
int CharacterPixels(const FontLook& font);

// Across a box of fixed size; such a text is always centred from top to bottom.
enum class TextAlignment { Left, Centre, Right };

/*
 * Converts a font's size to pixels; 10 points are 13.33, giving 13.
 */
#include "look/Look.h"

#include <cmath>

int CharacterPixels(const FontLook& font)
{
    if (font.Unit == FontUnit::Pixels) return font.Size;
    return static_cast<int>(std::lround(font.Size * DesignedDpi / 72.0));
}

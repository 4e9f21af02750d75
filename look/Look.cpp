#include "look/Look.h"

#include <cmath>

int CharacterPixels(const FontLook& font)
{
    if (font.Unit == FontUnit::Pixels) return font.Size;
    return static_cast<int>(std::lround(font.Size * 96.0 / 72.0));
}

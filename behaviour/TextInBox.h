#pragma once
// A text drawn in a box as a toolkit's label draws it: aligned across the box as its look says,
// its line centred from top to bottom, and cut at the box's edges.
#include <string_view>

#include "behaviour/FrontEnd.h"
#include "compositor/Picture.h"
#include "look/Look.h"

// box is in target pixels; only the part of it inside the target is drawn on.
void DrawTextInBox(
    Picture& target, const PixelRect& box, TextAlignment alignment, TextFont& font, std::string_view text);

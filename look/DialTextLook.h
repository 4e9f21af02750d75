#pragma once
// The two numbers a gauge can carry on its dial face: the core position at the lower left and
// the usage percentage at the lower right, in one font and colour. Places are face pixels.
#include "geometry/PixelRect.h"
#include "look/Look.h"

struct DialTextLook {
    FontLook Font;
    Colour Ink;
    int TextTop = 0;          // the top of both texts' boxes
    int CoreColumnWidth = 0;  // the core position is centred in the face's left this many pixels
    int UsageRightEdge = 0;   // the usage percentage ends here, whatever its length
    // Antialiased edges and glyphs that reach past their advance stay this close around a text.
    int EdgeMargin = 0;
    PixelRect ReadoutPlate;  // covers the usage percentage, and nothing else, to erase it
    bool operator==(const DialTextLook&) const = default;
};

DialTextLook DesignedDialTexts();

#pragma once
// The two numbers a gauge can carry on its dial face: the core position at the lower left and
// the usage percentage at the lower right, in one font and colour, and where they go once a
// front-end has measured them in its font. Places are face pixels.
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
    // Greyscale smoothing whatever the system's setting: the text is grey, and colour fringes
    // would show on the black face.
    bool GreyscaleSmoothing = true;
    bool operator==(const DialTextLook&) const = default;
};

DialTextLook DesignedDialTexts();

// The widest usage number a gauge shows (they run from 0 to 100): its width sizes the area.
inline constexpr const char* WidestUsageNumber = "100";

// The left edge of a text's box that wide: a core position centred in the core column, halves
// cut towards zero; a usage number ending at the look's right edge, whatever its length.
int CoreLabelLeft(const DialTextLook& look, int textWidth);
int UsageNumberLeft(const DialTextLook& look, int textWidth);

// The face pixels a core label of that text height may touch, whatever the position.
PixelRect CoreLabelArea(const DialTextLook& look, int textHeight);
// The face pixels that a usage number at most widestWidth wide, or the plate over it, may touch.
PixelRect UsageNumberArea(const DialTextLook& look, int widestWidth, int textHeight, const PixelRect& plate);

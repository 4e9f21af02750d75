#pragma once
// The popup menu as the Qt build shows it (the Fusion style in the desktop's usual sans), for a
// front-end whose menu the gadget draws itself: rows of one height, a column for the marks, the
// caption, an arrow at the right of a submenu's row, a one-pixel frame over the outer ring and a
// blue highlight under the pointer. Places inside a row are the row's own pixels.
#include "geometry/PixelRect.h"
#include "look/Look.h"

struct MenuLook {
    FontLook Font;
    int RowHeight = 0;
    // A menu is as wide as its widest row asks, and never narrower than this.
    int MinimumWidth = 0;
    int TextLeft = 0;      // the caption's left edge
    int TextRightGap = 0;  // kept between the caption and the row's right edge
    int ArrowColumn = 0;   // added to a submenu row's width for its arrow
    // Over the outer ring of the menu, rows included; also the highlight's and the box's rings.
    int FrameWidth = 0;
    PixelRect CheckBox;  // a toggle's box, ticked while marked
    PixelRect RadioDot;  // a radio item's dot, drawn only while marked
    PixelRect Arrow;     // a right-pointing triangle; its Left counts back from the row's right edge
    // A submenu opens to the right of its row, top aligned with it, this many pixels over the
    // parent's right edge.
    int SubmenuOverlap = 0;
    // Hovering a submenu's row opens it after this long, so that the pointer can cross other
    // rows on its way into an open submenu without losing it. Not a length: never scaled.
    int SubmenuDelayMs = 0;

    Colour Background;
    Colour Frame;
    Colour Ink;  // captions, the tick and the dot
    Colour HighlightFill;
    Colour HighlightOutline;  // the highlight's ring
    Colour HighlightedInk;    // caption and dot of the highlighted row
    Colour ArrowInk;
    Colour HighlightedArrowInk;
    Colour CheckBoxOutline;
    Colour CheckBoxFill;
    bool operator==(const MenuLook&) const = default;
};

MenuLook DesignedMenu();

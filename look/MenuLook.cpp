/*
 * Fills in the designed menu's measures and colours, which a front-end that draws its own menu
 * reads.
 */
#include "look/MenuLook.h"

#include <string>

MenuLook DesignedMenu()
{
    MenuLook look;
    // The desktop's sans at the size Qt gives its menus where the desktop says nothing else.
    look.Font = FontLook{"Sans Serif", 9, FontUnit::Points, FontWeight::Normal, false};
    look.RowHeight = 22;
    look.MinimumWidth = 120;
    look.TextLeft = 28;
    look.TextRightGap = 23;
    look.ArrowColumn = 12;
    look.FrameWidth = 1;
    // Box and dot share the centre (15, 11), the middle of a 22-pixel row, so a change to the row
    // height means moving both.
    look.CheckBox = PixelRect{8, 4, 14, 14};
    look.RadioDot = PixelRect{12, 8, 6, 6};
    // Runs from 10 to 6 pixels short of the row's right edge.
    look.Arrow = PixelRect{-10, 8, 4, 7};
    // Equal to the frame's width, so a submenu's left frame line falls on its parent's right one.
    look.SubmenuOverlap = 1;
    look.SubmenuDelayMs = 225;
    look.Background = Colour{0xFF, 0xFF, 0xFF};
    look.Frame = Colour{0x95, 0x95, 0x95};
    look.Ink = Colour{0x00, 0x00, 0x00};
    look.HighlightFill = Colour{0x30, 0x8C, 0xC6};
    look.HighlightOutline = Colour{0x26, 0x70, 0x9E};
    look.HighlightedInk = Colour{0xFF, 0xFF, 0xFF};
    look.ArrowInk = Colour{0x5F, 0x5F, 0x5F};
    look.HighlightedArrowInk = Colour{0xB2, 0xD4, 0xEA};
    look.CheckBoxOutline = Colour{0xBC, 0xBC, 0xBC};
    look.CheckBoxFill = Colour{0xFF, 0xFF, 0xFF};
    return look;
}

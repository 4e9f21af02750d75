#pragma once
// Every window's look in one value, so that a desktop's scale is applied to all of it in one place.
#include "look/AboutWindowLook.h"
#include "look/DialTextLook.h"
#include "look/MainWindowLook.h"
#include "look/MenuLook.h"

struct GadgetLook {
    MainWindowLook MainWindow;
    AboutWindowLook AboutWindow;
    DialTextLook DialTexts;
    MenuLook Menu;
    bool operator==(const GadgetLook&) const = default;
};

// The look in logical pixels, as the windows are designed for 96 dots to the inch.
GadgetLook DesignedLook();

// The look with every box, place, length and font size multiplied by factor. Each length is
// rounded to the nearest whole pixel, halves away from zero; a box's edges are rounded, not its
// width and height, so that boxes which meet or nest still do. Font sizes round the same way and
// are at least 1. Everything is whole pixels already, so a factor of 1 changes nothing. A factor
// that is not a finite number above zero throws std::invalid_argument.
GadgetLook ScaledLook(const GadgetLook& look, double factor);

inline constexpr double LargestDesktopScale = 5.0;

// A desktop's scale (device pixels per logical pixel) from the dots to the inch it states: the
// quotient by 96 rounded to the nearest quarter, as desktops offer their scales in quarter steps
// (125 %, 150 %, 175 %, 200 %) and a dpi measured from a monitor's size (93, 101) then still
// draws the designed look exactly. Never below 1 (desktops only enlarge), at most 5; a dpi that
// is not a number above zero counts as none stated, 1.
double DesktopScaleForDpi(double dpi);

// The whole look at a desktop's scale.
GadgetLook LookAtScale(double scale);

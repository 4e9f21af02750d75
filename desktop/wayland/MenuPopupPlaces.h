#pragma once
// Where the menu's popups open, in the logical pixels the compositor places popups in: the root
// with its top-left corner at the pointer's press, a submenu beside the row it opens from as the
// core's ChildPlace says (in the parent menu's own pixels), and the pointer's place on a popup in
// the menu's pixels. A popup's pixels per logical pixel are what its surface really shows (its
// buffer scale, or the viewport's ratio), not the output's scale: a surface that could not be
// scaled shows one buffer pixel per logical pixel.
#include "behaviour/DrawnMenu.h"
#include "geometry/PixelRect.h"
#include "linux/wayland/PixelSpace.h"
#include "linux/wayland/PopupSurface.h"

// A popup's device pixels per logical pixel, across and down.
struct PopupRatio {
    double X = 1.0;
    double Y = 1.0;
    bool operator==(const PopupRatio&) const = default;
};
PopupRatio RatioOf(int deviceWidth, int deviceHeight, const SurfaceScaling& scaling);

// The root menu at a point of its parent (surface-local, logical pixels).
PopupPlace RootMenuPlace(PointF at);

// A submenu at child's place in a parent menu shown at ratio with that logical size: anchored at
// the row's logical rectangle (kept within the parent), its corner where child's corner falls.
PopupPlace SubmenuPlace(const ChildPlace& child, PopupRatio parent, int parentLogicalWidth, int parentLogicalHeight);

// A logical point of a popup as a pixel of its menu.
struct MenuPixel {
    int X = 0;
    int Y = 0;
    bool operator==(const MenuPixel&) const = default;
};
MenuPixel MenuPixelAt(double x, double y, PopupRatio ratio);

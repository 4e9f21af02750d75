#pragma once
// The main window's pixels as the gadget composes them, kept apart from the buffers the
// compositor shows: the background in the look's colour, the gauges drawn by the board straight
// into their area, the title panel copied in below. A frame copies only what changed into a
// buffer the compositor released, at the window's opacity.
#include <cstdint>

#include "compositor/Picture.h"
#include "look/Look.h"

class WindowPixels {
public:
    // A window of that size (device pixels) in the background colour, gauges' area and all.
    void Resize(int width, int height, Colour background);
    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    const Picture& Pixels() const { return picture_; }
    // The rows above the title panel, for the board to draw the gauges into.
    std::uint32_t* Row(int y) { return picture_.Row(y); }
    int Stride() const { return static_cast<int>(picture_.Stride()); }
    // The panel's pixels in area (panel pixels) put where the panel stands; what would reach past
    // the window is left out. The window's rectangle that changed.
    PixelRect CopyPanel(const Picture& panel, const PixelRect& panelArea, const PixelRect& area);

private:
    Picture picture_;
};

// The opaque premultiplied pixels of area copied to the same place of target, each channel
// times alpha / 255 (rounded): what the window is at that opacity. Clipped to both pictures.
void CopyAtOpacity(const Picture& source, const PixelRect& area, Picture& target, std::uint8_t alpha);

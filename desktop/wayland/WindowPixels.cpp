/*
 * Builds the window's picture and copies it out at an opacity. Both copies clip their rectangle to
 * source and target first, and the row loops rely on that.
 */
#include "desktop/wayland/WindowPixels.h"

#include <algorithm>

#include "behaviour/DrawnAboutWindow.h"
#include "compositor/PixelMath.h"

void WindowPixels::Resize(int width, int height, Colour background)
{
    // The picture is replaced only when the size changes; row pointers taken before that must be
    // fetched again.
    if (picture_.Width() != width || picture_.Height() != height) picture_ = Picture(width, height);
    picture_.Fill(OpaquePixel(background));
}

PixelRect WindowPixels::CopyPanel(const Picture& panel, const PixelRect& panelArea, const PixelRect& area)
{
    const PixelRect within = area.Intersected(panel.Rect());
    // Clipped in panel pixels, then moved and clipped in window pixels: with the panel at top 100,
    // area rows 10 to 13 land on window rows 110 to 113.
    const PixelRect onWindow = within.Translated(panelArea.Left, panelArea.Top).Intersected(picture_.Rect());
    for (int y = onWindow.Top; y < onWindow.Bottom(); ++y) {
        const std::uint32_t* from = panel.Row(y - panelArea.Top) + (onWindow.Left - panelArea.Left);
        std::copy_n(from, onWindow.Width, picture_.Row(y) + onWindow.Left);
    }
    return onWindow;
}

void CopyAtOpacity(const Picture& source, const PixelRect& area, Picture& target, std::uint8_t alpha)
{
    const PixelRect clipped = area.Intersected(source.Rect()).Intersected(target.Rect());
    for (int y = clipped.Top; y < clipped.Bottom(); ++y) {
        const std::uint32_t* from = source.Row(y) + clipped.Left;
        std::uint32_t* to = target.Row(y) + clipped.Left;
        if (alpha == 255) {
            std::copy_n(from, clipped.Width, to);
            continue;
        }
        for (int x = 0; x < clipped.Width; ++x) to[x] = pixel::Scale(from[x], alpha);
    }
}

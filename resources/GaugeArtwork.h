#pragma once
// The gauge pictures drawn for a scale (device pixels per designed pixel; see DialGeometry.h):
// the dial faces, needles, hubs and readout plate, and the row gradient of the title bands. At
// every scale the shapes are drawn anew from their exact outlines, so a gauge at twice the size
// is as sharp as at the designed size; at 1.0 the pictures are the designed ones to the last bit.
// Every routine is deterministic, and the alpha of a needle or hub depends on its shape alone,
// never on its colour.
#include <cstdint>
#include <vector>

#include "resources/ArtworkManifest.h"
#include "resources/DialGeometry.h"

// Straight-alpha pixels, 0xAARRGGBB (colours not multiplied by alpha), row after row.
struct StraightPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    StraightPicture() = default;
    StraightPicture(int width, int height, std::uint32_t fill = 0)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill)
    {
    }
    std::uint32_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    const std::uint32_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
};

// Body colours of the three needles and the three hubs, in list order.
inline constexpr std::uint32_t NeedleGrayTip = 0xFFBDBDBD, NeedleGrayBase = 0xFF868686;
inline constexpr std::uint32_t NeedleOrangeTip = 0xFFF69540, NeedleOrangeBase = 0xFFD7721B;
inline constexpr std::uint32_t NeedleRedTip = 0xFFDE5B22, NeedleRedBase = 0xFFB43500;
inline constexpr std::uint32_t HubGrayColour = 0xFF868686;
inline constexpr std::uint32_t HubOrangeColour = 0xFFD6711A;
inline constexpr std::uint32_t HubRedColour = 0xFFB42B02;

// The title panel's band and the About window's run the same two colours in opposite order.
inline constexpr std::uint32_t BandLightColour = 0xFF1D3F65;
inline constexpr std::uint32_t BandDarkColour = 0xFF112439;
inline constexpr int BandDesignedWidth = 280;
inline constexpr int BandDesignedHeight = 50;

// The About window's emblem is designed at 48 x 48 (resources/EmblemArt.h).
inline constexpr int EmblemDesignedSize = 48;

// The fan on black, opaque; withTicks adds the scale's tick marks. Face-sized.
StraightPicture DrawDialFace(const DialGeometry& geometry, bool withTicks);
// The needle upright, tip at the top, with its dark halo. Needle-sized.
StraightPicture DrawNeedle(const DialGeometry& geometry, std::uint32_t tipColour, std::uint32_t baseColour);
// The hub ring in one colour on clear pixels. Hub-sized.
StraightPicture DrawHub(const DialGeometry& geometry, std::uint32_t colour);
// Opaque black, the plate's size.
StraightPicture DrawReadoutPlate(const DialGeometry& geometry);
// One opaque colour per row, top to bottom, so the band can be stretched to any width.
StraightPicture DrawRowGradient(int width, int height, std::uint32_t top, std::uint32_t bottom);

// A gauge picture list item drawn at the geometry's scale.
StraightPicture DrawListPicture(PictureIndex index, const DialGeometry& geometry);

// The flat pictures, the readout plate and the row gradients of the two title bands, and the
// gauge picture list drawn at a scale.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "resources/ArtSampling.h"
#include "resources/GaugeArtwork.h"

using namespace artsampling;

// Makes the pictures that need no outline sampling and picks the drawing routine for each gauge
// list position. DrawListPicture pairs a position with its routine and colours and passes the
// geometry on unchanged, while DrawRowGradient takes size and colours directly. Nothing is kept
// between calls.
StraightPicture DrawReadoutPlate(const DialGeometry& geometry)
{
    return StraightPicture(geometry.ReadoutPlate.Width, geometry.ReadoutPlate.Height, Argb(0, 0, 0, 255));
}

StraightPicture DrawRowGradient(int width, int height, std::uint32_t top, std::uint32_t bottom)
{
    StraightPicture band(std::max(width, 0), std::max(height, 0));
    for (int row = 0; row < band.Height; ++row) {
        // Dividing by height - 1 makes the last row exactly the bottom colour; a single row takes
        // the top colour, avoiding 0 / 0. In 50 rows, red going from 29 to 17 is 26.55 at row 10,
        // stored as 27.
        const double t = height > 1 ? static_cast<double>(row) / (height - 1) : 0.0;
        auto mix = [t](int a, int b) { return static_cast<int>(std::nearbyint(a + (b - a) * t)); };
        const std::uint32_t colour =
            Argb(mix(Red(top), Red(bottom)), mix(Green(top), Green(bottom)), mix(Blue(top), Blue(bottom)), 255);
        std::fill(band.Row(row), band.Row(row) + band.Width, colour);
    }
    return band;
}

StraightPicture DrawListPicture(PictureIndex index, const DialGeometry& geometry)
{
    switch (index) {
    case DialPlain: return DrawDialFace(geometry, false);
    case HubGray: return DrawHub(geometry, HubGrayColour);
    case NeedleGray: return DrawNeedle(geometry, NeedleGrayTip, NeedleGrayBase);
    case NeedleOrange: return DrawNeedle(geometry, NeedleOrangeTip, NeedleOrangeBase);
    case NeedleRed: return DrawNeedle(geometry, NeedleRedTip, NeedleRedBase);
    case HubOrange: return DrawHub(geometry, HubOrangeColour);
    case HubRed: return DrawHub(geometry, HubRedColour);
    case DialScale: return DrawDialFace(geometry, true);
    case ReadoutPlate: return DrawReadoutPlate(geometry);
    }
    // Reached only by a value that matches no case, such as a number cast to PictureIndex.
    throw std::invalid_argument("no gauge picture at list position " + std::to_string(int(index)));
}

#include "resources/DialGeometry.h"

#include <cmath>
#include <stdexcept>
#include <sstream>

#include "geometry/Scaling.h"
#include "resources/ArtworkManifest.h"

namespace {

// The designed dial, in designed pixels; the pictures' own sizes are the list's.
constexpr int PivotRow = 137;
constexpr int PivotBelowNeedle = 16;
constexpr int HubTop = 116;

}  // namespace

DialGeometry DialGeometryAt(double scale)
{
    if (!std::isfinite(scale) || scale < MinArtScale || scale > MaxArtScale) {
        std::ostringstream text;
        text << "The gauge pictures are drawn at a scale from " << MinArtScale << " to " << MaxArtScale << ", not "
             << scale;
        throw std::invalid_argument(text.str());
    }
    const ExpectedPicture& needle = ExpectedListPictures()[NeedleGray];
    const ExpectedPicture& hubPicture = ExpectedListPictures()[HubGray];
    const ExpectedPicture& plate = ExpectedListPictures()[ReadoutPlate];
    DialGeometry g;
    g.Scale = scale;
    g.FaceWidth = ScaledLength(DialWidth, scale);
    g.FaceHeight = ScaledLength(DialHeight, scale);
    g.NeedlePivot = PointF{g.FaceWidth / 2.0, double(ScaledLength(PivotRow, scale))};
    // Same parity as the face, so the needle's columns line up with the face's when it stands
    // upright instead of falling half a pixel between them.
    g.NeedleWidth = ScaledCentredLength(needle.Width, scale, g.FaceWidth);
    g.NeedleHeight = ScaledLength(needle.Height, scale);
    g.NeedlePivotInPicture =
        PointF{g.NeedleWidth / 2.0, double(g.NeedleHeight + ScaledLength(PivotBelowNeedle, scale))};
    const int hub = ScaledCentredLength(hubPicture.Width, scale, g.FaceWidth);
    g.Hub = PixelRect{(g.FaceWidth - hub) / 2, ScaledLength(HubTop, scale), hub, hub};
    g.ReadoutPlate = ScaledBox(PixelRect{ReadoutPlateLeft, ReadoutPlateTop, plate.Width, plate.Height}, scale);
    return g;
}

const DialGeometry& DesignedDial()
{
    static const DialGeometry designed = DialGeometryAt(1.0);
    return designed;
}

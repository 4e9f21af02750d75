#pragma once
// Where the parts of a gauge lie on its dial face when the pictures are drawn for a desktop
// scale (device pixels per designed pixel), told once for the drawing and for the compositor.
// Lengths and boxes round as geometry/Scaling.h says; the face's middle column is the mirror
// line of the fan, the needle's axis and the hub, so every picture is centred on a whole or a
// half pixel in the same way as the face and the gauge stays symmetric at every scale.
#include "geometry/PixelRect.h"

struct DialGeometry {
    double Scale = 1.0;
    int FaceWidth = 0;
    int FaceHeight = 0;
    // The point the needle turns about, on the face: on the middle line, on a row boundary.
    PointF NeedlePivot;
    int NeedleWidth = 0;
    int NeedleHeight = 0;
    // The same point in the needle's own picture: the middle of its width, below its foot.
    PointF NeedlePivotInPicture;
    // The hub's square, centred across the face.
    PixelRect Hub;
    // What the readout plate covers when a face shows no usage number.
    PixelRect ReadoutPlate;
};

// The needle's angle at no usage, in degrees: it leans left, and turns clockwise as usage grows.
inline constexpr float NeedleRestDegrees = 60.0f;

// The scales the pictures are drawn at: from where the needle is still a few pixels wide to far
// beyond any desktop's, small enough that every size stays a plain int.
inline constexpr double MinArtScale = 0.25;
inline constexpr double MaxArtScale = 16.0;

// Throws std::invalid_argument on a scale that is not a finite number from MinArtScale to
// MaxArtScale.
DialGeometry DialGeometryAt(double scale);

// The dial at the designed size (scale 1), worked out once.
const DialGeometry& DesignedDial();

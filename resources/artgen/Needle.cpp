// Needles and hub rings. The alpha of each depends on its shape only, never on its colour, so the
// three colours of a needle (and of a hub) share one outline and swapping them never moves it.
// Shapes are measured from their vertical axis, which makes them exactly symmetric.
#include "resources/artgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Rasterises a spike with a soft halo, and a ring, pixel by pixel into straight-alpha images. Both
// test a grid of sample points in each pixel against the exact shape and turn the share of hits
// into coverage. The spike also measures how far each pixel's centre lies from its outline, which
// sets the halo's strength, and then blends body and halo by weight. Distances from the axis reach
// the shape tests as absolute values, so those handle one half only. Rows count downward from the
// tip.
constexpr int Samples = 16;  // a power of two keeps sample positions exact

constexpr int NeedleWidth = 26;
constexpr int NeedleHeight = 103;
constexpr double NeedleAxis = 13.0;  // between columns 12 and 13
constexpr double TipRow = 5.0;
constexpr double BaseRow = 100.0;  // full width from here to the bottom
constexpr double TipHalfWidth = 1.0;
constexpr double BaseHalfWidth = 8.0;
// The base half-width 8 plus this reach is 13, just the distance from the axis to the picture's
// sides, and TipRow leaves the same 5 pixels above. A longer reach would be cut off at the edges.
constexpr double HaloReach = 5.0;
constexpr double HaloAlpha = 90.0;
constexpr QRgb HaloColour = 0xFF0E0E0E;
constexpr double TipShadeRows = 7.0;  // the tip darkens toward the halo over these rows
constexpr double TipShadeDepth = 0.55;

constexpr int HubSize = 44;
constexpr double HubCentre = 22.0;
constexpr double HubInner = 10.5;
constexpr double HubOuter = 21.2;

// Samples sit in the middle of their cells, from 0.03125 to 0.96875 for k = 0 to 15, so they lie
// evenly about the pixel's centre.
double SampleOffset(int k)
{
    return (k + 0.5) / Samples;
}

double HalfWidthAt(double y)
{
    if (y >= BaseRow)
        return BaseHalfWidth;
    // Grows linearly between the two rows: at y = 52.5, halfway, it is 1 + 7 * 47.5 / 95 = 4.5.
    return TipHalfWidth + (BaseHalfWidth - TipHalfWidth) * (y - TipRow) / (BaseRow - TipRow);
}

bool InsideSpike(double across, double y)
{
    // The row test is needed because above the tip the formula still gives a positive width for a
    // while. There is no lower limit: the spike runs off the bottom of the picture.
    return y >= TipRow && across <= HalfWidthAt(y);
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point between the two ends. The ends must differ, or this
    // divides zero by zero.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance from a point outside the spike to its outline: the flat tip, the slanted flank and
// the straight base sides.
double DistanceToSpike(double across, double y)
{
    if (InsideSpike(across, y))
        return 0.0;
    const double tip = DistanceToSegment(across, y, 0.0, TipRow, TipHalfWidth, TipRow);
    const double flank =
        DistanceToSegment(across, y, TipHalfWidth, TipRow, BaseHalfWidth, BaseRow);
    const double side =
        DistanceToSegment(across, y, BaseHalfWidth, BaseRow, BaseHalfWidth, NeedleHeight);
    // The bottom is left out as an edge, so the halo does not close around it.
    return std::min({tip, flank, side});
}

double HaloAt(double distance)
{
    if (distance >= HaloReach)
        return 0.0;
    const double t = 1.0 - distance / HaloReach;
    // A smoothstep, flat at both ends, so the halo fades without a visible rim: 90 at distance 0,
    // 45 at 2.5 and 0 at 5.
    return HaloAlpha * t * t * (3.0 - 2.0 * t);
}

int Channel(double value)
{
    return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

}  // namespace

QImage DrawNeedle(QRgb tipColour, QRgb baseColour)
{
    QImage needle(NeedleWidth, NeedleHeight, QImage::Format_ARGB32);
    for (int row = 0; row < NeedleHeight; ++row) {
        auto* line = reinterpret_cast<QRgb*>(needle.scanLine(row));
        const double centreY = row + 0.5;
        const double along = std::clamp((centreY - TipRow) / (NeedleHeight - TipRow), 0.0, 1.0);
        // Full depth at the tip row and none from row 12 on; row 5, with its centre at 5.5, gets
        // about 0.51.
        const double shade =
            TipShadeDepth * (1.0 - std::clamp((centreY - TipRow) / TipShadeRows, 0.0, 1.0));
        double body[3];
        const QRgb ends[2] = {tipColour, baseColour};
        const int parts[3][2] = {{qRed(ends[0]), qRed(ends[1])},
                                 {qGreen(ends[0]), qGreen(ends[1])},
                                 {qBlue(ends[0]), qBlue(ends[1])}};
        const int halo[3] = {qRed(HaloColour), qGreen(HaloColour), qBlue(HaloColour)};
        for (int c = 0; c < 3; ++c)
            body[c] = Lerp(Lerp(parts[c][0], parts[c][1], along), halo[c], shade);

        for (int column = 0; column < NeedleWidth; ++column) {
            int hits = 0;
            for (int j = 0; j < Samples; ++j)
                for (int i = 0; i < Samples; ++i)
                    hits += InsideSpike(std::fabs(column + SampleOffset(i) - NeedleAxis),
                                        row + SampleOffset(j))
                                ? 1
                                : 0;
            const double coverage = static_cast<double>(hits) / (Samples * Samples);
            const double haloAlpha =
                HaloAt(DistanceToSpike(std::fabs(column + 0.5 - NeedleAxis), centreY));
            // The halo shows only through the part the body leaves free. With coverage 0.5 and a
            // halo of 90 the weights are 127.5 and 45, so the alpha is 172.5 before rounding.
            const double bodyWeight = coverage * 255.0;
            const double haloWeight = (1.0 - coverage) * haloAlpha;
            const double alpha = bodyWeight + haloWeight;
            if (alpha <= 0.0) {
                // A new QImage starts with undefined pixels, so clear ones are written too; going
                // on would divide by zero.
                line[column] = qRgba(halo[0], halo[1], halo[2], 0);
                continue;
            }
            int rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = Channel((body[c] * bodyWeight + halo[c] * haloWeight) / alpha);
            line[column] = qRgba(rgb[0], rgb[1], rgb[2], Channel(alpha));
        }
    }
    return needle;
}

QImage DrawHub(QRgb colour)
{
    QImage hub(HubSize, HubSize, QImage::Format_ARGB32);
    for (int row = 0; row < HubSize; ++row) {
        auto* line = reinterpret_cast<QRgb*>(hub.scanLine(row));
        for (int column = 0; column < HubSize; ++column) {
            int hits = 0;
            for (int j = 0; j < Samples; ++j) {
                const double dy = std::fabs(row + SampleOffset(j) - HubCentre);
                for (int i = 0; i < Samples; ++i) {
                    const double r = std::hypot(std::fabs(column + SampleOffset(i) - HubCentre), dy);
                    hits += (r >= HubInner && r <= HubOuter) ? 1 : 0;
                }
            }
            // Only alpha carries the smoothed edge; the colour stays the same in every pixel, even
            // in the clear hole and corners.
            const int alpha = Channel(255.0 * hits / (Samples * Samples));
            line[column] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha);
        }
    }
    return hub;
}

}  // namespace artgen

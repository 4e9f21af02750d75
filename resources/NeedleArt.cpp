// Needles and hub rings. The alpha of each depends on its shape only, never on its colour, so the
// three colours of a needle (and of a hub) share one outline and swapping them never moves it.
// Shapes are measured from their vertical axis, which makes them exactly symmetric; only pixels
// an outline crosses are sampled.
#include <algorithm>
#include <cmath>

#include "resources/ArtSampling.h"
#include "resources/GaugeArtwork.h"

using namespace artsampling;

namespace {

// The designed needle and hub, in designed pixels.
constexpr double TipRow = 5.0;
constexpr double BaseRow = 100.0;  // full width from here to the bottom
constexpr double TipHalfWidth = 1.0;
constexpr double BaseHalfWidth = 8.0;
// Equal to TipRow, so the halo above the tip fades out just at the picture's top edge; a longer
// reach would be cut off flat there.
constexpr double HaloReach = 5.0;
constexpr double HaloAlpha = 90.0;
constexpr std::uint32_t HaloColour = 0xFF0E0E0E;
constexpr double TipShadeRows = 7.0;  // the tip darkens toward the halo over these rows
// Share of the way to the halo colour at the tip row.
constexpr double TipShadeDepth = 0.55;

constexpr double HubInner = 10.5;
constexpr double HubOuter = 21.2;

// Projects the point onto the line and clamps to the ends, so beyond an end the distance is to
// that end point. The two ends must differ, or the division is 0 / 0.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// The needle's spike at one scale, in device pixels: (across, y) with across folded about the
// axis and y down from the picture's top.
class Spike {
public:
    // The outline keeps unrounded scaled lengths, but bottom_ is the picture's whole-pixel height,
    // so the straight side runs to the last row.
    explicit Spike(const DialGeometry& g)
        : tipRow_(TipRow * g.Scale),
          baseRow_(BaseRow * g.Scale),
          tipHalf_(TipHalfWidth * g.Scale),
          baseHalf_(BaseHalfWidth * g.Scale),
          bottom_(g.NeedleHeight)
    {
    }

    // The row test must come first, because HalfWidthAt would extend the taper above the tip.
    // There is no lower limit; the picture's edge ends the needle.
    bool Inside(double across, double y) const { return y >= tipRow_ && across <= HalfWidthAt(y); }

    // Distance to the outline: the flat tip, the slanted flank and the straight base side.
    double DistanceToOutline(double across, double y) const
    {
        // Only the half from the axis outward is measured, since across is folded. The foot has no
        // segment, so the bottom edge is neither softened nor treated as an outline.
        const double tip = DistanceToSegment(across, y, 0.0, tipRow_, tipHalf_, tipRow_);
        const double flank = DistanceToSegment(across, y, tipHalf_, tipRow_, baseHalf_, baseRow_);
        const double side = DistanceToSegment(across, y, baseHalf_, baseRow_, baseHalf_, bottom_);
        return std::min({tip, flank, side});
    }

private:
    double HalfWidthAt(double y) const
    {
        if (y >= baseRow_) return baseHalf_;
        // At scale 1, y = 52.5 is halfway from 5 to 100 and gives 1 + 7 * 47.5 / 95 = 4.5.
        return tipHalf_ + (baseHalf_ - tipHalf_) * (y - tipRow_) / (baseRow_ - tipRow_);
    }

    double tipRow_, baseRow_, tipHalf_, baseHalf_, bottom_;
};

// A smoothstep falloff that is flat at both ends, so the halo shows no visible border: with a
// reach of 5 it is 90 at the outline, 45 at distance 2.5 and 0 at 5.
double HaloAt(double distance, double reach)
{
    if (distance >= reach) return 0.0;
    const double t = 1.0 - distance / reach;
    return HaloAlpha * t * t * (3.0 - 2.0 * t);
}

}  // namespace

// For each pixel, works out how much the spike covers it and how strong the halo is there, then
// merges the two into one straight-alpha colour. The colours passed in reach only the body colour,
// not coverage or alpha.
StraightPicture DrawNeedle(const DialGeometry& geometry, std::uint32_t tipColour, std::uint32_t baseColour)
{
    const int width = geometry.NeedleWidth;
    const int height = geometry.NeedleHeight;
    const double axis = width / 2.0;
    const double tipRow = TipRow * geometry.Scale;
    const double shadeRows = TipShadeRows * geometry.Scale;
    const double haloReach = HaloReach * geometry.Scale;
    const int samples = SamplesAcross(geometry.Scale);
    const Spike spike(geometry);
    const int halo[3] = {Red(HaloColour), Green(HaloColour), Blue(HaloColour)};
    const int parts[3][2] = {
        {Red(tipColour), Red(baseColour)}, {Green(tipColour), Green(baseColour)}, {Blue(tipColour), Blue(baseColour)}};

    StraightPicture needle(width, height);
    for (int row = 0; row < height; ++row) {
        std::uint32_t* line = needle.Row(row);
        const double centreY = row + 0.5;
        const double along = std::clamp((centreY - tipRow) / (height - tipRow), 0.0, 1.0);
        // Full depth at the tip row and above, fading to none 7 designed rows below it. At scale 1
        // the row centred on 5.5 gets 0.55 * (1 - 0.5 / 7) = 0.51.
        const double shade = TipShadeDepth * (1.0 - std::clamp((centreY - tipRow) / shadeRows, 0.0, 1.0));
        double body[3];
        for (int c = 0; c < 3; ++c) body[c] = Lerp(Lerp(parts[c][0], parts[c][1], along), halo[c], shade);

        for (int column = 0; column < width; ++column) {
            const double centreAcross = std::fabs(column + 0.5 - axis);
            const bool centreInside = spike.Inside(centreAcross, centreY);
            const double toOutline = spike.DistanceToOutline(centreAcross, centreY);
            double coverage = centreInside ? 1.0 : 0.0;
            // Farther from the outline the centre alone decides, as the whole pixel is on one
            // side. The margin is in device pixels and is not scaled.
            if (toOutline < EdgeMargin) {
                int hits = 0;
                for (int j = 0; j < samples; ++j)
                    for (int i = 0; i < samples; ++i)
                        hits += spike.Inside(
                                    std::fabs(column + SampleOffset(i, samples) - axis), row + SampleOffset(j, samples))
                                    ? 1
                                    : 0;
                coverage = static_cast<double>(hits) / (samples * samples);
            }
            // A pixel whose centre is inside counts as distance 0, so the uncovered part of an
            // edge pixel gets the full halo and no light gap opens between body and halo.
            const double haloAlpha = HaloAt(centreInside ? 0.0 : toOutline, haloReach);
            const double bodyWeight = coverage * 255.0;
            const double haloWeight = (1.0 - coverage) * haloAlpha;
            // With half coverage and a full halo this is 127.5 + 45 = 172.5.
            const double alpha = bodyWeight + haloWeight;
            if (alpha <= 0.0) {
                // Clear pixels still carry the halo colour, so filtering that mixes neighbouring
                // straight colours does not pull in a foreign one. Leaving here also avoids
                // dividing by a zero alpha.
                line[column] = Argb(halo[0], halo[1], halo[2], 0);
                continue;
            }
            int rgb[3];
            // Straight alpha needs the average weighted by each layer's share, hence the division
            // by their sum.
            for (int c = 0; c < 3; ++c) rgb[c] = Channel((body[c] * bodyWeight + halo[c] * haloWeight) / alpha);
            line[column] = Argb(rgb[0], rgb[1], rgb[2], Channel(alpha));
        }
    }
    return needle;
}

// Draws a ring by its distance from the centre. The hole and the area outside keep zero hits, so
// they are clear but still carry the hub's colour.
StraightPicture DrawHub(const DialGeometry& geometry, std::uint32_t colour)
{
    const int size = geometry.Hub.Width;
    const double centre = size / 2.0;
    const double inner = HubInner * geometry.Scale;
    const double outer = HubOuter * geometry.Scale;
    const int samples = SamplesAcross(geometry.Scale);
    const int all = samples * samples;

    StraightPicture hub(size, size);
    for (int row = 0; row < size; ++row) {
        std::uint32_t* line = hub.Row(row);
        for (int column = 0; column < size; ++column) {
            const double r = std::hypot(column + 0.5 - centre, row + 0.5 - centre);
            int hits = 0;
            // A pixel clear of both circles by the margin counts as fully covered without
            // sampling. At scale 1 the circles have radii 10.5 and 21.2; only pixels near one of
            // them go through the sample grid.
            if (r - EdgeMargin >= inner && r + EdgeMargin <= outer) {
                hits = all;
            } else if (r + EdgeMargin >= inner && r - EdgeMargin <= outer) {
                for (int j = 0; j < samples; ++j) {
                    const double dy = std::fabs(row + SampleOffset(j, samples) - centre);
                    for (int i = 0; i < samples; ++i) {
                        const double rs = std::hypot(std::fabs(column + SampleOffset(i, samples) - centre), dy);
                        hits += (rs >= inner && rs <= outer) ? 1 : 0;
                    }
                }
            }
            // Full hits give 255 and none give 0; the colour plays no part.
            const int alpha = Channel(255.0 * hits / all);
            line[column] = Argb(Red(colour), Green(colour), Blue(colour), alpha);
        }
    }
    return hub;
}

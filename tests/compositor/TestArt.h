#pragma once
// Pictures for the compositor's tests whose every pixel the tests can predict, and a gauge set
// up with them the way the window sets up its gauges.
#include <cstdint>
#include <memory>

#include "compositor/GaugeCell.h"

// 230 x 170, opaque; each pixel's colour names its place (red x, green y), so a face put back a
// pixel off shows.
Picture NamedDial();
// 26 x 103 straight alpha: an opaque white spike 4 pixels wide on the axis x = 13, rows 5 to
// 102, transparent elsewhere; turned about (13, 119).
Picture SpikeNeedle();
// 44 x 44: an opaque ring from radius 10.5 to 21.2 about the centre in colour; clear elsewhere.
Picture RingHub(std::uint32_t colour);

// The dial and two colour bands made from them, for as long as the tests run.
struct TestArt {
    DialPicture Dial{NamedDial()};
    BandPictures Gray{PivotPicture(SpikeNeedle(), PointF{13.0, 119.0}), RingHub(0xff868686u), {}};
    BandPictures Red{PivotPicture(SpikeNeedle(), PointF{13.0, 119.0}), RingHub(0xffb42b02u), {}};
};
const TestArt& Art();

// A gauge with the test dial and the gray band at angle, at scale, its cell at (left, top).
void SetUpGauge(GaugeCell& gauge, double scale, float angle, int left = 0, int top = 0);

// Whether two pictures hold the same pixels; where not, the first differing pixel in *where.
bool SamePixels(const Picture& a, const Picture& b, PointF* where = nullptr);

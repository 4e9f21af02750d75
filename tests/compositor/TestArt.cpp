/*
 * Paints small pictures by formula, shares one set of them among the gauges under test, and
 * compares results pixel by pixel.
 */
#include "tests/compositor/TestArt.h"

#include <cmath>

Picture NamedDial()
{
    Picture dial(230, 170);
    // Red and green hold x and y whole, both below 256; blue wraps, so (100, 50) gives 850 & 0xff
    // = 82.
    for (int y = 0; y < dial.Height(); ++y)
        for (int x = 0; x < dial.Width(); ++x)
            dial.SetPixel(x, y,
                0xff000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | std::uint32_t((x * 7 + y * 3) & 0xff));
    return dial;
}

Picture SpikeNeedle()
{
    Picture needle(26, 103);
    for (int y = 5; y < 103; ++y)
        for (int x = 11; x <= 14; ++x) needle.SetPixel(x, y, 0xffffffffu);
    return needle;
}

Picture RingHub(std::uint32_t colour)
{
    Picture hub(44, 44);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            // Measured from pixel centres: (42, 22) is about 20.5 out and painted, (43, 22) about
            // 21.5 and left clear.
            const double r = std::hypot(x + 0.5 - 22.0, y + 0.5 - 22.0);
            if (r >= 10.5 && r <= 21.2) hub.SetPixel(x, y, colour);
        }
    return hub;
}

const TestArt& Art()
{
    static const TestArt art;
    return art;
}

void SetUpGauge(GaugeCell& gauge, double scale, float angle, int left, int top)
{
    gauge.SetFace(Art().Dial);
    gauge.SetBand(Art().Gray);
    gauge.SetScale(scale);
    gauge.SetAngle(angle);
    gauge.SetCell(left, top);
}

bool SamePixels(const Picture& a, const Picture& b, PointF* where)
{
    // Different sizes return before where is written, so the caller's point keeps its old value.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                if (where) *where = PointF{double(x), double(y)};
                return false;
            }
    return true;
}

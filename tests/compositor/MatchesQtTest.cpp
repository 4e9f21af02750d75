// The compositor against today's Qt gauge view, pixel for pixel: every needle angle from -60 to
// 60 degrees in half-degree steps, both sizes, all three colour bands. The compositor is driven
// the way a frame drives it (angle and band changed, only the change drawn), the Qt view is
// drawn whole each time, so a change the compositor fails to put back shows as well.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "compositor/GaugeCell.h"
#include "tests/reference/QtGauge.h"

namespace {

struct Worst {
    std::array<int, 4> Channel{};  // alpha, red, green, blue
    long long DifferingPixels = 0;
    long long Pixels = 0;
    float Angle = 0.0f;
    int Band = 0;
    QPoint At;
};

void Compare(const QImage& expected, const QImage& actual, float angle, int band, Worst& worst)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            const std::array<int, 4> d{std::abs(qAlpha(e) - qAlpha(a)), std::abs(qRed(e) - qRed(a)),
                std::abs(qGreen(e) - qGreen(a)), std::abs(qBlue(e) - qBlue(a))};
            ++worst.Pixels;
            if (d == std::array<int, 4>{}) continue;
            ++worst.DifferingPixels;
            const int biggest = *std::max_element(d.begin(), d.end());
            if (biggest > *std::max_element(worst.Channel.begin(), worst.Channel.end())) {
                worst.Angle = angle;
                worst.Band = band;
                worst.At = QPoint(x, y);
            }
            for (int c = 0; c < 4; ++c) worst.Channel[c] = std::max(worst.Channel[c], d[c]);
        }
}

class MatchesQt : public ::testing::TestWithParam<double> {};

TEST_P(MatchesQt, EveryAngleAndBandWithinAFewLevels)
{
    const double scale = GetParam();
    GaugeCell gauge;
    SetUpLikeTheWindow(gauge, scale);
    const PixelRect cell = gauge.Cell();
    Picture target(cell.Width, cell.Height);
    gauge.Render(target, nullptr);

    Worst worst;
    for (int step = 0; step <= 240; ++step) {
        const float angle = -60.0f + 0.5f * static_cast<float>(step);
        for (int band = 1; band <= 3; ++band) {
            gauge.SetBand(GadgetArtwork().Bands[static_cast<std::size_t>(band - 1)]);
            gauge.SetAngle(angle);
            gauge.Render(target, nullptr);
            Compare(QtGaugePicture(scale, band, angle), ImageOf(target), angle, band, worst);
        }
    }
    std::printf(
        "scale %.1f: largest difference alpha %d, red %d, green %d, blue %d; %lld of %lld pixels differ; "
        "worst at %.1f degrees, band %d, pixel (%d, %d)\n",
        scale, worst.Channel[0], worst.Channel[1], worst.Channel[2], worst.Channel[3], worst.DifferingPixels,
        worst.Pixels, worst.Angle, worst.Band, worst.At.x(), worst.At.y());
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(worst.Channel[c], QtSamplingLevels()) << "channel "
                                                        << "ARGB"[c];
}

INSTANTIATE_TEST_SUITE_P(
    Scales, MatchesQt, ::testing::Values(1.0, 0.5), [](const ::testing::TestParamInfo<double>& info) {
        return info.param == 1.0 ? std::string("Normal") : std::string("Small");
    });

}  // namespace

#pragma once
// The gadget's own pictures and gauges in both forms: the Qt gauge view the window draws today,
// and the compositor set up the same way from the same artwork, for tests and benchmarks that
// hold one against the other.
#include <QImage>
#include <QRect>

#include <array>
#include <memory>

#include "compositor/GaugeCell.h"
#include "desktop/qt/gauges/PictureImages.h"

// The artwork list made ready for the compositor: the dial with its scale, and the needle and
// hub of the three colour bands (index 0 is band 1).
struct CompositorArtwork {
    std::unique_ptr<DialPicture> Dial;
    std::array<BandPictures, 3> Bands;
};
const CompositorArtwork& GadgetArtwork();

// A gauge cell set up as the main window sets up gauge 7: the dial with its scale, the core
// label, the starting usage number "0", the gray needle at 60 degrees.
void SetUpLikeTheWindow(GaugeCell& gauge, double scale);

// What today's Qt gauge view shows for the same gauge at angle in band (1 to 3), drawn the way
// the window draws it: in bands of rows put together on a small picture and copied.
QImage QtGaugePicture(double scale, int band, float angle);

// How far the program's turned and stretched pictures may differ from Qt's, in levels of a
// channel: a level or two where sampling roundings land differently on a smooth edge (a needle or
// hub drawn a pixel off shows differences of tens of levels). The compositor samples a row's
// middle to sixteenths of a pixel in the runs of eight QPainter's AVX2 routines use; on a
// processor without them QPainter cuts those runs at fours, and the last few pixels of a row it
// samples to 256ths where the compositor samples to sixteenths: at most 255 / 32, 8 levels, on a
// sharp edge.
int QtSamplingLevels();

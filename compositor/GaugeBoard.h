#pragma once
// Every gauge of a main window, put together by the compositor straight into the window's
// pixels: a dial face with the gauge's own texts, the needle and hub of its colour band, at full
// or half size in its cell. A frame draws only what changed and keeps the rectangles it drew, for
// the front-end to hand to the display. The front-end brings the pictures and draws the texts;
// everything else is here, once for every front-end.
#include <array>
#include <memory>
#include <vector>

#include "compositor/ChangedRects.h"
#include "compositor/GaugeCell.h"
#include "compositor/CellCanvas.h"
#include "gauge/WindowGeometry.h"
#include "resources/ArtworkManifest.h"
#include "resources/DialGeometry.h"
#include "sampling/CoreCounters.h"

// The gauge pictures, premultiplied, and where they go on the face: the pictures the toolkit
// decoded from the list are the designed size, those drawn for a desktop's scale that scale's.
struct GaugeArt {
    DialGeometry Geometry = DialGeometryAt(1.0);
    Picture PlainDial;
    Picture ScaleDial;
    // Index 0 is colour band 1 (gray), then orange and red.
    std::array<Picture, 3> Needles;
    std::array<LayerStyle, 3> NeedleStyles;
    std::array<Picture, 3> Hubs;
    std::array<LayerStyle, 3> HubStyles;
    Picture Plate;
};

// The pictures out of the gauge picture list (items with Picture, Mode, Resampler and
// MasterAlpha, in PictureIndex order), each made premultiplied by toPicture(item, opaque).
template <class List, class ToPicture>
GaugeArt GaugeArtFrom(const List& list, ToPicture toPicture)
{
    const auto style = [&](PictureIndex i) {
        return LayerStyle{list[i].Resampler == ResamplerKind::Linear, list[i].MasterAlpha};
    };
    const auto picture = [&](PictureIndex i) { return toPicture(list[i], list[i].Mode == DrawMode::Opaque); };
    GaugeArt art;
    art.PlainDial = picture(DialPlain);
    art.ScaleDial = picture(DialScale);
    const PictureIndex needles[] = {NeedleGray, NeedleOrange, NeedleRed};
    const PictureIndex hubs[] = {HubGray, HubOrange, HubRed};
    for (std::size_t band = 0; band < 3; ++band) {
        art.Needles[band] = picture(needles[band]);
        art.NeedleStyles[band] = style(needles[band]);
        art.Hubs[band] = picture(hubs[band]);
        art.HubStyles[band] = style(hubs[band]);
    }
    art.Plate = picture(ReadoutPlate);
    return art;
}

// The gauge pictures drawn for a desktop scale (device pixels per designed pixel), styled as the
// list's items are. Throws std::invalid_argument on a scale DialGeometryAt refuses.
GaugeArt DrawnGaugeArt(double scale);

// The two numbers a gauge can carry, drawn with the toolkit's fonts on the gauge's own parts of
// the face. Positions are face pixels; a part is a picture holding the face pixels of its area.
class FaceTextPainter {
public:
    virtual ~FaceTextPainter() = default;
    // The face pixels a core label may touch, whatever the position (0 to 63).
    virtual PixelRect CoreLabelArea() const = 0;
    // The face pixels a usage number (0 to 100) or the plate over it may touch.
    virtual PixelRect UsageNumberArea() const = 0;
    virtual void DrawCoreLabel(Picture& part, const PixelRect& partArea, int core) = 0;
    // value rounded to the nearest integer, ties to even.
    virtual void DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value) = 0;
};

class GaugeBoard {
public:
    GaugeBoard();
    ~GaugeBoard();
    GaugeBoard(const GaugeBoard&) = delete;
    GaugeBoard& operator=(const GaugeBoard&) = delete;

    // Where the gauges go: pixels (rows stride apart) that outlive their use here, premultiplied
    // 0xAARRGGBB. Everything is drawn anew at the next Render.
    void SetTarget(std::uint32_t* pixels, int width, int height, int stride);
    // Or a target whose pixels the display keeps: each frame's changes go to it as pieces through
    // room, which must outlive its use here.
    void SetTarget(int width, int height, PieceRoom& room);
    // Made once, at start-up, from the pictures and the text painter, which the board keeps. The
    // dials, needles and hubs must be the sizes art's geometry gives (the plate may be any size);
    // anything else throws std::invalid_argument.
    void CreateGauges(int count, GaugeArt art, std::unique_ptr<FaceTextPainter> texts);
    int Count() const { return sheet_.ShownCount(); }

    // A fresh face (the dial with or without its scale, the core label unless coreLabel is
    // negative, the usage number 0 without plate with startingUsage), the gray needle at 60°.
    void BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage);
    void RedrawFace(int gauge, bool withScale, int coreLabel);
    void Place(int gauge, const PixelRect& cell, double scale);
    void ShowNeedle(int gauge, float angle, int band, bool bandChanged);
    void ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value);

    // Draws into the target what changed since the last call; the target rectangles drawn on.
    const ChangedRects& Render();
    // Everything is drawn anew at the next Render.
    void Invalidate() { sheet_.Invalidate(); }
    // Whether the last Render drew the whole target, background and all, rather than only the
    // spans each gauge lists in Gauge(i).Drawn().
    bool DrewWholeTarget() const { return sheet_.DrewWholeTarget(); }

    // The cells of the gauges that lie on the target: what a double-click does not count as the
    // window's bare background.
    bool IsOnGauge(int x, int y) const;
    // A gauge as the board shows it, for the front-end's tests and benchmarks.
    const GaugeCell& Gauge(int gauge) const;
    // Whether the usage numbers are copied from pictures made at start-up rather than drawn
    // by the text painter each time: so when every number stays inside the plate.
    bool NumbersPrepared() const { return !preparedNumbers_.empty(); }

private:
    void SetDial(int gauge, bool withScale, int coreLabel);
    void PrepareNumbers();

    DialGeometry geometry_;
    std::unique_ptr<DialPicture> plainDial_;
    std::unique_ptr<DialPicture> scaleDial_;
    std::array<BandPictures, 3> bands_;
    Picture plate_;
    // The plate with each usage number 0 … 100 on it; empty when a number reaches past the plate.
    std::vector<Picture> preparedNumbers_;
    std::unique_ptr<FaceTextPainter> texts_;
    CellCanvas sheet_;
    // The number each face shows, or what stands for none.
    std::array<long long, MaxCores> shownReadout_{};
    std::array<PixelRect, MaxCores> cells_{};
    PixelRect targetArea_;
    PieceRoom* room_ = nullptr;
    ChangedRects changed_;
};

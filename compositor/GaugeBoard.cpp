#include "compositor/GaugeBoard.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "compositor/PictureOps.h"
#include "gauge/Rounding.h"
#include "resources/ArtworkManifest.h"

namespace {

// The face shows no usage number the readout knows of: a fresh face.
constexpr long long UnknownReadout = LLONG_MIN;
// The face's number is covered by the plate.
constexpr long long ErasedReadout = LLONG_MIN + 1;

void CheckSize(const Picture& picture, int width, int height, const char* what)
{
    if (picture.Width() != width || picture.Height() != height)
        throw std::invalid_argument(std::string(what) + " is " + std::to_string(picture.Width()) + " x " +
                                    std::to_string(picture.Height()) + " pixels, not the " + std::to_string(width) +
                                    " x " + std::to_string(height) + " its geometry gives");
}

}  // namespace

// A frame lists one rectangle around what each gauge changed, and one for a fresh start.
GaugeBoard::GaugeBoard() : sheet_(MaxCores), changed_(4 * MaxCores + 16) { shownReadout_.fill(UnknownReadout); }

GaugeBoard::~GaugeBoard() = default;

void GaugeBoard::SetTarget(std::uint32_t* pixels, int width, int height, int stride)
{
    sheet_.SetTarget(Picture::View(pixels, width, height, stride));
    targetArea_ = PixelRect{0, 0, width, height};
    room_ = nullptr;
}

void GaugeBoard::SetTarget(int width, int height, PieceRoom& room)
{
    sheet_.SetTargetSize(width, height);
    targetArea_ = PixelRect{0, 0, width, height};
    room_ = &room;
}

void GaugeBoard::CreateGauges(int count, GaugeArt art, std::unique_ptr<FaceTextPainter> texts)
{
    if (!texts) throw std::invalid_argument("the gauges need a painter for their texts");
    const DialGeometry& g = art.Geometry;
    CheckSize(art.PlainDial, g.FaceWidth, g.FaceHeight, "the plain dial");
    CheckSize(art.ScaleDial, g.FaceWidth, g.FaceHeight, "the dial with its scale");
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        CheckSize(art.Needles[band], g.NeedleWidth, g.NeedleHeight, "a needle");
        CheckSize(art.Hubs[band], g.Hub.Width, g.Hub.Height, "a hub");
    }
    geometry_ = g;
    plainDial_ = std::make_unique<DialPicture>(std::move(art.PlainDial));
    scaleDial_ = std::make_unique<DialPicture>(std::move(art.ScaleDial));
    for (std::size_t band = 0; band < bands_.size(); ++band) {
        bands_[band] = BandPictures{PivotPicture(art.Needles[band], g.NeedlePivotInPicture, art.NeedleStyles[band]),
            std::move(art.Hubs[band]), art.HubStyles[band]};
    }
    plate_ = std::move(art.Plate);
    texts_ = std::move(texts);
    PrepareNumbers();

    // The hub is drawn pixel for pixel, on whole pixels of the face.
    const RectF hub = AsRectF(g.Hub);
    for (int i = 0; i < count; ++i) {
        GaugeCell& gauge = sheet_.Gauge(i);
        gauge.SetNeedlePosition(g.NeedlePivot);
        gauge.SetHubLocation(hub);
    }
    sheet_.SetShownCount(count);
}

void GaugeBoard::PrepareNumbers()
{
    // A number is drawn over the plate, which covers whatever lay there; a number that stays
    // inside the plate therefore gives the same pixels on every face, and can be drawn once here
    // and copied at each sample, with no text painter and no allocation then. Each number is first
    // drawn on clear pixels the size of the whole area a number may touch, to see that it does.
    preparedNumbers_.clear();
    if (plate_.IsNull()) return;
    const PixelRect area = texts_->UsageNumberArea();
    const PixelRect plateArea{geometry_.ReadoutPlate.Left, geometry_.ReadoutPlate.Top, plate_.Width(), plate_.Height()};
    if (!area.Contains(plateArea)) return;
    Picture trial(area.Width, area.Height);
    std::vector<Picture> numbers;
    numbers.reserve(101);
    for (int number = 0; number <= 100; ++number) {
        trial.Fill(0);
        texts_->DrawUsageNumber(trial, area, static_cast<Percentage>(number));
        for (int y = 0; y < trial.Height(); ++y)
            for (int x = 0; x < trial.Width(); ++x)
                if (trial.Pixel(x, y) != 0 && !plateArea.Contains(PixelRect{area.Left + x, area.Top + y, 1, 1})) return;
        Picture prepared = plate_;
        texts_->DrawUsageNumber(prepared, plateArea, static_cast<Percentage>(number));
        numbers.push_back(std::move(prepared));
    }
    preparedNumbers_ = std::move(numbers);
}

void GaugeBoard::SetDial(int index, bool withScale, int coreLabel)
{
    GaugeCell& gauge = sheet_.Gauge(index);
    gauge.SetFace(withScale ? *scaleDial_ : *plainDial_);
    shownReadout_[static_cast<std::size_t>(index)] = UnknownReadout;
    if (coreLabel < 0) return;
    const PixelRect area = texts_->CoreLabelArea();
    texts_->DrawCoreLabel(gauge.FacePart(area), area, coreLabel);
    gauge.FacePartChanged(area);
}

void GaugeBoard::BuildGauge(int index, bool withScale, int coreLabel, bool startingUsage)
{
    SetDial(index, withScale, coreLabel);
    GaugeCell& gauge = sheet_.Gauge(index);
    if (startingUsage) {
        // Straight on the dial, without the plate under it.
        const PixelRect area = texts_->UsageNumberArea();
        texts_->DrawUsageNumber(gauge.FacePart(area), area, 0.0L);
        gauge.FacePartChanged(area);
    }
    gauge.SetBand(bands_[0]);
    gauge.SetAngle(NeedleRestDegrees);
}

void GaugeBoard::RedrawFace(int index, bool withScale, int coreLabel) { SetDial(index, withScale, coreLabel); }

void GaugeBoard::Place(int index, const PixelRect& cell, double scale)
{
    GaugeCell& gauge = sheet_.Gauge(index);
    gauge.SetScale(scale);
    gauge.SetCell(cell.Left, cell.Top);
    cells_[static_cast<std::size_t>(index)] = PixelRect{cell.Left, cell.Top, cell.Width, cell.Height};
}

void GaugeBoard::ShowNeedle(int index, float angle, int band, bool bandChanged)
{
    GaugeCell& gauge = sheet_.Gauge(index);
    if (bandChanged && band >= 1 && band <= 3) gauge.SetBand(bands_[static_cast<std::size_t>(band - 1)]);
    gauge.SetAngle(angle);
}

void GaugeBoard::ShowUsageReadout(int index, bool erase, bool draw, Percentage value)
{
    if (!erase && !draw) return;
    // The plate and a number give the same pixels each time: a steady load draws nothing.
    const long long shown = draw ? RoundHalfEven(value) : ErasedReadout;
    long long& onFace = shownReadout_[static_cast<std::size_t>(index)];
    if (onFace == shown) return;
    GaugeCell& gauge = sheet_.Gauge(index);
    const PixelRect area = texts_->UsageNumberArea();
    Picture& part = gauge.FacePart(area);
    // A new number goes on the plate, so whatever was there before is covered either way.
    const bool prepared = draw && shown >= 0 && shown < static_cast<long long>(preparedNumbers_.size());
    const Picture& plate = prepared ? preparedNumbers_[static_cast<std::size_t>(shown)] : plate_;
    CopyOpaque(
        plate, plate.Rect(), part, geometry_.ReadoutPlate.Left - area.Left, geometry_.ReadoutPlate.Top - area.Top);
    if (draw && !prepared) texts_->DrawUsageNumber(part, area, value);
    gauge.FacePartChanged(area);
    onFace = shown;
}

const ChangedRects& GaugeBoard::Render()
{
    if (room_)
        sheet_.RenderPieces(*room_, changed_);
    else
        sheet_.Render(changed_);
    return changed_;
}

bool GaugeBoard::IsOnGauge(int x, int y) const
{
    const PixelRect point{x, y, 1, 1};
    if (!targetArea_.Contains(point)) return false;
    for (int i = 0; i < sheet_.ShownCount(); ++i)
        if (cells_[static_cast<std::size_t>(i)].Contains(point)) return true;
    return false;
}

const GaugeCell& GaugeBoard::Gauge(int index) const { return sheet_.Gauge(index); }

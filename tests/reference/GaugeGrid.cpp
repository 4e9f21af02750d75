#include "tests/reference/GaugeGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>
#include <QPainter>
#include <QRegion>

#include <algorithm>

QRegion BoxUnion::Region()
{
    Edges.clear();
    for (const QRect& box : Boxes) {
        Edges.push_back(box.top());
        Edges.push_back(box.bottom() + 1);
    }
    std::sort(Edges.begin(), Edges.end());
    Edges.erase(std::unique(Edges.begin(), Edges.end()), Edges.end());
    Banded.clear();
    std::size_t lastBand = 0, lastBandEnd = 0;
    for (std::size_t e = 0; e + 1 < Edges.size(); ++e) {
        const int top = Edges[e], bottom = Edges[e + 1] - 1;
        Spans.clear();
        for (const QRect& box : Boxes)
            if (box.top() <= top && box.bottom() >= bottom)
                Spans.push_back(QRect(QPoint(box.left(), top), QPoint(box.right(), bottom)));
        if (Spans.empty()) continue;
        std::sort(Spans.begin(), Spans.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        std::size_t merged = 0;
        for (std::size_t i = 1; i < Spans.size(); ++i) {
            if (Spans[i].left() <= Spans[merged].right() + 1)
                Spans[merged].setRight(std::max(Spans[merged].right(), Spans[i].right()));
            else
                Spans[++merged] = Spans[i];
        }
        Spans.resize(merged + 1);
        // A band just below an equal one lengthens it.
        const std::size_t previous = lastBandEnd - lastBand;
        bool same = previous == Spans.size() && previous > 0 && Banded[lastBand].bottom() + 1 == top;
        for (std::size_t i = 0; same && i < previous; ++i)
            same = Banded[lastBand + i].left() == Spans[i].left() && Banded[lastBand + i].right() == Spans[i].right();
        if (same) {
            for (std::size_t i = 0; i < previous; ++i) Banded[lastBand + i].setBottom(bottom);
        } else {
            lastBand = Banded.size();
            Banded.insert(Banded.end(), Spans.begin(), Spans.end());
            lastBandEnd = Banded.size();
        }
    }
    QRegion region;
    region.setRects(Banded.data(), static_cast<int>(Banded.size()));
    return region;
}

void BoxUnion::Reserve(std::size_t boxes)
{
    Boxes.reserve(boxes);
    Edges.reserve(2 * boxes);
    Spans.reserve(boxes);
    Banded.reserve(16 * boxes);
}

void BoxUnion::Add(QRect box)
{
    if (box.isEmpty()) return;
    if (Boxes.size() < Boxes.capacity() || Boxes.empty()) {
        Boxes.push_back(box);
        return;
    }
    // Long unpainted (a hidden window): one box around all keeps the list bounded.
    for (const QRect& earlier : Boxes) box |= earlier;
    Boxes.assign(1, box);
}

void BoxUnion::Clear() { Boxes.clear(); }

GaugeGrid::GaugeGrid(QWidget* parent) : QWidget(parent)
{
    asked_.Reserve(4 * MaxCores);
    // Every pixel is painted here (a face, or black where no view lies), so Qt need not clear
    // the window beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

GaugeGrid::~GaugeGrid() = default;

GaugeView* GaugeGrid::NewView()
{
    views_.push_back(std::make_unique<GaugeView>(this));
    return views_.back().get();
}

const GaugeView* GaugeGrid::ViewAt(QPoint point) const
{
    // The last made is drawn last, so it is the one on top where views overlap.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        if ((*it)->Visible() && (*it)->Geometry().contains(point)) return it->get();
    return nullptr;
}

void GaugeGrid::Invalidate(const QRect* areas, int count)
{
    QRect box;
    for (int i = 0; i < count; ++i) {
        const QRect shown = areas[i] & rect();
        if (shown.isEmpty()) continue;
        box |= shown;
        if (areaCount_ < MaxAreas)
            areas_[static_cast<std::size_t>(areaCount_++)] = shown;
        else
            areasOverflowed_ = true;
    }
    if (box.isEmpty()) return;
    asked_.Add(box);
    askPending_ = true;
    if (batchDepth_ == 0) EndBatch();
}

void GaugeGrid::BeginBatch() { ++batchDepth_; }

void GaugeGrid::EndBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ > 0) return;
    if (!askPending_) return;
    askPending_ = false;
    askedRegion_ = asked_.Region();
    // Qt keeps the union of all it was asked for since the last paint, which is that region.
    update(askedRegion_);
}

QImage* GaugeGrid::WindowPixels(QPoint& offset)
{
    // What Qt has this widget paint into, when it is a picture of 32-bit opaque pixels at one
    // device pixel a pixel (a raster window's own pixels, or a picture the widget is rendered
    // into). A painter shared with other widgets may carry a transform or clip of its own, so
    // then everything goes through it.
    if (sharedPainter()) return nullptr;
    QPoint redirection;
    QPaintDevice* device = redirected(&redirection);
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    offset = -redirection;
    // An opaque window's pixels may be kept premultiplied, every alpha at 255; a see-through
    // window's are not opaque, and are drawn through the painter.
    const bool opaque = image->format() == QImage::Format_RGB32 ||
                        (image->format() == QImage::Format_ARGB32_Premultiplied &&
                            !window()->testAttribute(Qt::WA_TranslucentBackground) && window()->windowHandle() &&
                            !window()->windowHandle()->format().hasAlpha());
    if (!opaque || image->devicePixelRatio() != 1.0 || !image->rect().contains(rect().translated(offset)))
        return nullptr;
    return image;
}

void GaugeGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    scratch_ = PaintScratch{};
    QPainter bandPainter;
    QPoint offset;
    if (QImage* window = WindowPixels(offset)) {
        bandPainter.begin(&band_);
        scratch_ = PaintScratch{&band_, &bandPainter, window, offset};
    }
    const QRegion& region = event->region();
    // Anything else in the region (a first show, a part uncovered, an area asked for some other
    // way) is painted whole.
    if (!areasOverflowed_ && areaCount_ > 0 && region == askedRegion_) {
        // Areas may overlap; drawing a part twice gives the same pixels, since every part is
        // drawn afresh from the face up.
        for (int i = 0; i < areaCount_; ++i) PaintArea(painter, areas_[static_cast<std::size_t>(i)]);
    } else {
        for (const QRect& area : region) PaintArea(painter, area);
    }
    if (bandPainter.isActive()) bandPainter.end();
    scratch_ = PaintScratch{};
    areaCount_ = 0;
    areasOverflowed_ = false;
    asked_.Clear();
    askedRegion_ = QRegion();
}

void GaugeGrid::PaintArea(QPainter& painter, const QRect& area)
{
    bool covered = false;
    for (const auto& view : views_) {
        if (!view->Visible() || !view->Geometry().intersects(area)) continue;
        view->Paint(painter, area, scratch_.Window ? &scratch_ : nullptr);
        covered = covered || view->Geometry().contains(area);
    }
    if (covered) return;
    // Where no view lies the window's black shows, as it did around the gauges before.
    QRegion rest(area);
    for (const auto& view : views_)
        if (view->Visible()) rest -= view->Geometry();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setOpacity(1.0);
    for (const QRect& part : rest) painter.fillRect(part, Qt::black);
}

void GaugeGrid::mousePressEvent(QMouseEvent* event)
{
    pressedOnView_ = ViewAt(event->position().toPoint()) != nullptr;
    Forward(event, &GaugeGrid::MouseDown);
}

void GaugeGrid::mouseMoveEvent(QMouseEvent* event) { Forward(event, &GaugeGrid::MouseMove); }

void GaugeGrid::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event, &GaugeGrid::MouseUp);
    pressedOnView_ = false;
}

void GaugeGrid::Forward(QMouseEvent* event, void (GaugeGrid::*signal)(QMouseEvent*))
{
    if (!pressedOnView_) {
        event->ignore();
        return;
    }
    emit(this->*signal)(event);
    event->accept();
}

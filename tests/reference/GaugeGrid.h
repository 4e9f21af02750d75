#pragma once
// The one widget that paints every gauge view of a window. Views mark what changed; the grid
// turns that into repaints of its own and, when painting, hands each view the parts of the
// repainted area that lie on it.
#include <QRegion>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "tests/reference/GaugeView.h"
#include "sampling/CoreCounters.h"

class QMouseEvent;
class QPaintEvent;

// The union of a list of rectangles as one QRegion. Adding rectangles to a QRegion one by one
// allocates at every step and costs time in the square of their number; this cuts them into
// Qt's own form (bands of equal height, spans sorted and merged, equal bands that touch joined)
// in buffers that keep their capacity, and hands the result over in one piece.
class BoxUnion {
public:
    void Reserve(std::size_t boxes);
    void Add(QRect box);
    void Clear();
    QRegion Region();

private:
    std::vector<QRect> Boxes;
    std::vector<int> Edges;
    std::vector<QRect> Spans;
    std::vector<QRect> Banded;
};

class GaugeGrid : public QWidget {
    Q_OBJECT
public:
    explicit GaugeGrid(QWidget* parent = nullptr);
    ~GaugeGrid() override;

    // A new view on this grid, hidden, owned by the grid and kept until the grid goes.
    GaugeView* NewView();
    // The shown view whose area holds the point (grid pixels), if any.
    const GaugeView* ViewAt(QPoint point) const;

    // Asks for the area (grid pixels) to be repainted.
    void Invalidate(const QRect& area) { Invalidate(&area, 1); }
    // The same for the few areas one view changed at once. Qt is asked for their bounding box
    // (its region of a few hundred small rectangles costs more to keep and to send to the X
    // server than the face pixels it saves); only the areas themselves are drawn again.
    void Invalidate(const QRect* areas, int count);

    // Inside a batch, what is asked for is collected and asked of Qt once, at its end.
    void BeginBatch();
    void EndBatch();

signals:
    // Every press, move and release that begins on a shown view, in grid pixels; the event is
    // taken so it does not also reach the window. Elsewhere the events go on to the window.
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws one area (grid pixels) afresh: the views on it, black elsewhere.
    virtual void PaintArea(QPainter& painter, const QRect& area);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int MaxAreas = 1024;

    // Hands a press, move or release that began on a shown view to the signal, and takes it.
    void Forward(QMouseEvent* event, void (GaugeGrid::*signal)(QMouseEvent*));

    // The pixels this widget is painted into, when views may copy bands straight into them;
    // offset is where the widget's pixel (0, 0) lies there.
    QImage* WindowPixels(QPoint& offset);

    std::vector<std::unique_ptr<GaugeView>> views_;
    bool pressedOnView_ = false;

    int batchDepth_ = 0;
    // What has been asked for since the last paint: the areas themselves, and Qt's region of
    // their bounding boxes. A paint of exactly that region draws only the areas.
    std::array<QRect, MaxAreas> areas_{};
    int areaCount_ = 0;
    bool areasOverflowed_ = false;
    BoxUnion asked_;
    QRegion askedRegion_;
    bool askPending_ = false;
    // Where views put bands together while painting, as wide as a full-size face.
    QImage band_{GaugeView::FaceWidth, GaugeView::BandRows, QImage::Format_ARGB32_Premultiplied};
    PaintScratch scratch_;
};

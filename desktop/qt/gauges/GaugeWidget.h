#pragma once
// The main window's gauges on screen: the part of the window above the title panel, where the
// compositor puts every gauge together. On X11 they are a window of their own, whose pixels the
// X server keeps and receives piece by changed piece through shared memory; anywhere else (or
// when the server cannot share memory) Qt paints them from a picture of this widget's. What is
// drawn and when is the gauges' shared half's (GaugePresenter); this is its screen.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "behaviour/GaugePresenter.h"

class QMouseEvent;
class QSocketNotifier;
class ShmPieceWindow;

class GaugeWidget : public QWidget, private GaugeSurface {
    Q_OBJECT
public:
    // The gauges are drawn for scale (device pixels per logical pixel), with the embedded
    // pictures at the designed scale.
    explicit GaugeWidget(QWidget* parent, double scale = 1.0);
    ~GaugeWidget() override;

    GaugePresenter& Gauges() { return gauges_; }
    GaugeBoard& Board() { return gauges_.Board(); }
    const GaugeBoard& Board() const { return gauges_.Board(); }
    // Whether the gauges' own window is wholly covered, as the X server last said.
    bool IsCovered() const;
    // The requests the gauges' own window has sent the X server so far (0 without one), for
    // the benchmarks.
    std::uint64_t ServerRequests() const;

signals:
    // Every press, move and release that begins on a gauge, in area pixels; the event is taken
    // so it does not also reach the window. Elsewhere the events go on to the window.
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    // The own window became wholly covered, or some of it came into sight again.
    void CoveredChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // GaugeSurface
    void PrepareGaugeArea(GaugeBoard& board) override;
    double GaugeScale() override { return scale_; }
    std::unique_ptr<DialTextFont> DialTextFontFor(const DialTextLook& look) override;
    void RunOnNextTurn() override;
    void ShowFrame(const GaugeBoard& board, const ChangedRects& rects) override;
    void ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects) override;

    // New pixels of the widget's size, in the own window when there is one.
    void Retarget();
    // Qt paints the gauges from now on (the X server refused the own window or went away).
    void DropOwnWindow();
    void Forward(QMouseEvent* event, void (GaugeWidget::*signal)(QMouseEvent*));

    const double scale_;
    GaugePresenter gauges_;
    QImage pixels_;  // when Qt paints the gauges
    std::unique_ptr<ShmPieceWindow> ownWindow_;
    QSocketNotifier* serverEvents_ = nullptr;
    bool pressedOnGauge_ = false;
};

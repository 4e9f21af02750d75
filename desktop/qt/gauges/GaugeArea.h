#pragma once
// The main window's gauges on screen: the part of the window above the title panel, where the
// compositor puts every gauge together. On X11 they are a window of their own, whose pixels the
// X server keeps and receives piece by changed piece through shared memory; anywhere else (or
// when the server cannot share memory) Qt paints them from a picture of this widget's.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "compositor/GaugeBoard.h"

class QMouseEvent;
class QSocketNotifier;
class ShmPieceWindow;

class GaugeArea : public QWidget {
    Q_OBJECT
public:
    explicit GaugeArea(QWidget* parent);
    ~GaugeArea() override;

    GaugeBoard& Board() { return board_; }
    const GaugeBoard& Board() const { return board_; }
    // Made once: the pictures and texts from Qt's artwork and fonts.
    // The pictures are drawn for scale (device pixels per logical pixel); the embedded ones
    // serve the designed scale.
    void CreateGauges(int count, double scale = 1.0);

    // A change made outside a frame: drawn and shown once the event loop comes round.
    void Changed();
    // A frame's changes reach the screen together, as it ends.
    void BeginFrame() { inFrame_ = true; }
    void EndFrame();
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
    // Draws what changed and hands it to the screen.
    void ShowChanges();
    // New pixels of the widget's size, in the own window when there is one.
    void Retarget();
    // Qt paints the gauges from now on (the X server refused the own window or went away).
    void DropOwnWindow();
    void Forward(QMouseEvent* event, void (GaugeArea::*signal)(QMouseEvent*));

    GaugeBoard board_;
    QImage pixels_;  // when Qt paints the gauges
    std::unique_ptr<ShmPieceWindow> ownWindow_;
    QSocketNotifier* serverEvents_ = nullptr;
    bool inFrame_ = false;
    bool showPending_ = false;
    bool pressedOnGauge_ = false;
};

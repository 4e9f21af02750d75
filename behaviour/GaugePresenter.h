#pragma once
// The gauges' half of every front-end's main window, toolkit-free: the gadget's gauge calls
// carried out on the board, the pictures chosen for the scale (the committed ones at 1.0, else
// drawn for it), the dial texts placed, and the pacing of what reaches the screen. A change
// made outside a frame (building, placing, a fresh face, a lost or new target) is drawn once,
// when the event loop next comes round, however many came before it; a frame's changes are
// drawn and shown together at its end, and a frame that changed nothing shows nothing.
#include <memory>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/FrontEnd.h"
#include "behaviour/GaugeDisplay.h"
#include "compositor/GaugeBoard.h"

class GaugePresenter final : public GaugeDisplay {
public:
    // The ports must outlive the gauges. The committed pictures are read the first time the
    // gauges are made at the designed scale.
    GaugePresenter(GaugeSurface& surface, ArtworkFiles& files);

    // GaugeDisplay
    void CreateGauges(int count) override;
    void BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage) override;
    void RedrawGaugeFace(int gauge, bool withScale, int coreLabel) override;
    void PlaceGauge(int gauge, const PixelRect& cell, double scale) override;
    void ShowNeedle(int gauge, float angle, int band, bool bandChanged) override;
    void ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value) override;
    void BeginFrame() override { inFrame_ = true; }
    void EndFrame() override;

    // What the front-end tells it.
    // The board was changed or given a new target directly, outside a frame: drawn on the next turn.
    void Changed();
    // The target lost its pixels: everything is drawn anew on the next turn.
    void Redraw();
    // The changes waiting for the loop are drawn and shown now (the loop came round, or a paint
    // needs them first); nothing when none wait.
    void ShowPending();
    // Something else of the window changed inside this frame: its end is shown even when the
    // gauges did not change.
    void AlsoChanged() { alsoChanged_ = true; }
    bool InFrame() const { return inFrame_; }

    GaugeBoard& Board() { return board_; }
    const GaugeBoard& Board() const { return board_; }

private:
    GaugeSurface& surface_;
    CommittedArtwork artwork_;
    GaugeBoard board_;
    bool inFrame_ = false;
    bool pending_ = false;
    bool alsoChanged_ = false;
};

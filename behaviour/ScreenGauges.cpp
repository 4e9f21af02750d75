/*
 * Applies gauge calls to a board at once but holds back the drawing, so that many changes reach
 * the screen as one. Inside a frame the drawing waits for EndFrame; outside one, the first change
 * asks the screen for a turn and ShowPending draws then. The two flags inFrame_ and pending_ carry
 * this pacing.
 */
#include "behaviour/ScreenGauges.h"

#include "behaviour/DialTexts.h"
#include "look/GadgetLook.h"

ScreenGauges::ScreenGauges(GaugeScreen& screen, ArtworkFiles& files) : screen_(screen), artwork_(files) {}

void ScreenGauges::CreateGauges(int count)
{
    // The area is prepared before the scale is asked for, and pictures and texts are then both
    // chosen for that one scale.
    screen_.PrepareGaugeArea(board_);
    const double scale = screen_.GaugeScale();
    GaugeArt art = artwork_.GaugeArtAt(scale);
    const DialTextLook look = LookAtScale(scale).DialTexts;
    auto texts = std::make_unique<DialTexts>(look, art.Geometry, screen_.DialTextFontFor(look));
    board_.CreateGauges(count, std::move(art), std::move(texts));
    Redraw();
}

void ScreenGauges::BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage)
{
    board_.BuildGauge(gauge, withScale, coreLabel, startingUsage);
    Changed();
}

void ScreenGauges::RedrawGaugeFace(int gauge, bool withScale, int coreLabel)
{
    board_.RedrawFace(gauge, withScale, coreLabel);
    Changed();
}

void ScreenGauges::PlaceGauge(int gauge, const PixelRect& cell, double scale)
{
    board_.Place(gauge, cell, scale);
    Changed();
}

void ScreenGauges::ShowNeedle(int gauge, float angle, int band, bool bandChanged)
{
    board_.ShowNeedle(gauge, angle, band, bandChanged);
    Changed();
}

void ScreenGauges::ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value)
{
    board_.ShowUsageReadout(gauge, erase, draw, value);
    Changed();
}

void ScreenGauges::EndFrame()
{
    inFrame_ = false;
    pending_ = false;
    const ChangedRects& changed = board_.Render();
    const bool alsoChanged = alsoChanged_;
    alsoChanged_ = false;
    // A steady load changes nothing: nothing is sent to the screen.
    if (changed.IsEmpty() && !alsoChanged) return;
    screen_.ShowFrame(board_, changed);
}

void ScreenGauges::Redraw()
{
    board_.Invalidate();
    Changed();
}

void ScreenGauges::Changed()
{
    // Of three changes in a row outside a frame, the first books the turn and the other two return
    // here.
    if (inFrame_ || pending_) return;
    pending_ = true;
    screen_.RunOnNextTurn();
}

void ScreenGauges::ShowPending()
{
    if (!pending_) return;
    // Cleared before drawing, so a change arriving while the screen is being shown books a new
    // turn.
    pending_ = false;
    const ChangedRects& changed = board_.Render();
    if (!changed.IsEmpty()) screen_.ShowOutsideFrame(board_, changed);
}

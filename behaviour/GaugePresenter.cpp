/*
 * Passes gauge calls on to a board and decides when the board's changes are rendered and handed to
 * the surface. Calls that alter the board end in Changed, which books one turn of the event loop
 * unless a frame is open or a turn is already booked. EndFrame or ShowPending then renders what
 * has gathered and sends it on.
 */
#include "behaviour/GaugePresenter.h"

#include "behaviour/DialTexts.h"
#include "look/GadgetLook.h"

GaugePresenter::GaugePresenter(GaugeSurface& surface, ArtworkFiles& files) : surface_(surface), artwork_(files) {}

void GaugePresenter::CreateGauges(int count)
{
    surface_.PrepareGaugeArea(board_);
    const double scale = surface_.GaugeScale();
    GaugeArt art = artwork_.GaugeArtAt(scale);
    const DialTextLook look = LookAtScale(scale).DialTexts;
    // Built before the next statement, which moves art away and would leave its Geometry unfit to
    // read.
    auto texts = std::make_unique<DialTexts>(look, art.Geometry, surface_.DialTextFontFor(look));
    board_.CreateGauges(count, std::move(art), std::move(texts));
    Redraw();
}

void GaugePresenter::BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage)
{
    board_.BuildGauge(gauge, withScale, coreLabel, startingUsage);
    Changed();
}

void GaugePresenter::RedrawGaugeFace(int gauge, bool withScale, int coreLabel)
{
    board_.RedrawFace(gauge, withScale, coreLabel);
    Changed();
}

void GaugePresenter::PlaceGauge(int gauge, const PixelRect& cell, double scale)
{
    board_.Place(gauge, cell, scale);
    Changed();
}

void GaugePresenter::ShowNeedle(int gauge, float angle, int band, bool bandChanged)
{
    board_.ShowNeedle(gauge, angle, band, bandChanged);
    Changed();
}

void GaugePresenter::ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value)
{
    board_.ShowUsageReadout(gauge, erase, draw, value);
    Changed();
}

void GaugePresenter::EndFrame()
{
    inFrame_ = false;
    // The render below also takes in changes made before the frame, so a turn already booked finds
    // nothing waiting in ShowPending.
    pending_ = false;
    const ChangedRects& changed = board_.Render();
    // Copied and cleared ahead of the early return, so the request counts for this frame alone.
    const bool alsoChanged = alsoChanged_;
    alsoChanged_ = false;
    // A steady load changes nothing: nothing is sent to the screen.
    if (changed.IsEmpty() && !alsoChanged) return;
    surface_.ShowFrame(board_, changed);
}

void GaugePresenter::Redraw()
{
    board_.Invalidate();
    Changed();
}

void GaugePresenter::Changed()
{
    if (inFrame_ || pending_) return;
    pending_ = true;
    surface_.RunOnNextTurn();
}

void GaugePresenter::ShowPending()
{
    if (!pending_) return;
    pending_ = false;
    const ChangedRects& changed = board_.Render();
    if (!changed.IsEmpty()) surface_.ShowOutsideFrame(board_, changed);
}

// The gauges on the main window and the frames that move them. A frame's changes are drawn into
// the window's pixels when it ends and copied to the screen, only the row spans the gauges drew
// on, in one copy under a clip of them; changes made
// outside a frame (building, placing, fresh faces) are drawn together once the message loop comes
// round, or before a paint that needs them, and painted with the window's next paint.
#include "desktop/win32/MainWindow.h"

#include <memory>

#include "desktop/win32/Artwork.h"
#include "desktop/win32/FaceTexts.h"
#include "desktop/win32/ScreenLook.h"

void MainWindow::CreateGauges(int count)
{
    gauges_.SetTarget(surface_.Pixels(), surface_.Width(), gridHeight_, surface_.Width());
    // The pictures and the texts on them at the window's scale, the layout's cells' own.
    gauges_.CreateGauges(count, GaugeArtAt(scale_), std::make_unique<FaceTexts>(look_.DialTexts, scale_));
}

void MainWindow::BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage)
{
    gauges_.BuildGauge(gauge, withScale, coreLabel, startingUsage);
    GaugesChanged();
}

void MainWindow::RedrawGaugeFace(int gauge, bool withScale, int coreLabel)
{
    gauges_.RedrawFace(gauge, withScale, coreLabel);
    GaugesChanged();
}

void MainWindow::PlaceGauge(int gauge, const PixelRect& cell, double scale)
{
    gauges_.Place(gauge, cell, scale);
    GaugesChanged();
}

void MainWindow::ShowNeedle(int gauge, float angle, int band, bool bandChanged)
{
    gauges_.ShowNeedle(gauge, angle, band, bandChanged);
    GaugesChanged();
}

void MainWindow::ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value)
{
    gauges_.ShowUsageReadout(gauge, erase, draw, value);
    GaugesChanged();
}

void MainWindow::BeginFrame()
{
    inFrame_ = true;
}

void MainWindow::EndFrame()
{
    inFrame_ = false;
    renderPending_ = false;
    const ChangedRects& changed = gauges_.Render();
    const bool usageChanged = panelPending_;
    // A steady load changes nothing: nothing is sent to the screen, not even a device context.
    if (changed.IsEmpty() && !usageChanged) return;
    // Straight to the screen: only the spans that changed, and the panel when its number did.
    const HDC dc = ::GetDC(window_);
    if (!dc) return;
    if (!CopyChangedSpans(dc))
        for (const PixelRect& rect : changed) surface_.CopyTo(dc, ToRect(rect));
    if (usageChanged) {
        surface_.CopyTo(dc, panel_.Area());
        panelPending_ = false;
    }
    ::ReleaseDC(window_, dc);
}

bool MainWindow::CopyChangedSpans(HDC dc)
{
    // A fresh start draws the background between the gauges too, which no gauge's spans hold.
    if (gauges_.DrewWholeTarget()) return false;
    changedSpans_.Clear();
    for (int i = 0; i < gauges_.Count(); ++i)
        if (!changedSpans_.Add(gauges_.Gauge(i).Drawn().All())) return false;
    return surface_.CopyTo(dc, changedSpans_);
}

void MainWindow::GaugesChanged()
{
    if (inFrame_ || renderPending_) return;
    renderPending_ = true;
    ::PostMessageW(window_, RenderMessage, 0, 0);
}

void MainWindow::RenderPending()
{
    if (!renderPending_) return;
    renderPending_ = false;
    for (const PixelRect& rect : gauges_.Render()) {
        const RECT area = ToRect(rect);
        ::InvalidateRect(window_, &area, FALSE);
    }
}

void MainWindow::StartFrameTimer(int intervalMs)
{
    ::SetTimer(window_, FrameTimerId, static_cast<UINT>(intervalMs), nullptr);
}

void MainWindow::StopFrameTimer()
{
    ::KillTimer(window_, FrameTimerId);
}

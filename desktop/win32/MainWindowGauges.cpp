// The gauges' surface: the window's own pixels, which the gauges' shared half draws into. A frame's
// changes go straight to the screen at its end, only the row spans the gauges drew on, in one copy
// under a clip of them; changes drawn outside a frame are painted with the window's next paint.
#include "desktop/win32/MainWindow.h"

#include <memory>

#include "desktop/win32/DialTextFont.h"
#include "desktop/win32/ScreenLook.h"

void MainWindow::PrepareGaugeArea(GaugeBoard& board)
{
    board.SetTarget(surface_.Pixels(), surface_.Width(), gridHeight_, surface_.Width());
}

std::unique_ptr<DialTextFont> MainWindow::DialTextFontFor(const DialTextLook& look)
{
    return std::make_unique<GdiDialTextFont>(look, FaceWidthAt(scale_), FaceHeightAt(scale_));
}

void MainWindow::RunOnNextTurn() { ::PostMessageW(window_, RenderMessage, 0, 0); }

void MainWindow::ShowFrame(const GaugeBoard& board, const ChangedRects& rects)
{
    const HDC dc = ::GetDC(window_);
    if (!dc) return;
    if (!CopyChangedSpans(board, dc))
        for (const PixelRect& rect : rects) surface_.CopyTo(dc, ToRect(rect));
    // The panel's figure, when the gadget told one in this frame.
    if (panelPending_) {
        surface_.CopyTo(dc, panel_.Area());
        panelPending_ = false;
    }
    ::ReleaseDC(window_, dc);
}

bool MainWindow::CopyChangedSpans(const GaugeBoard& board, HDC dc)
{
    // A fresh start draws the background between the gauges too, which no gauge's spans hold.
    if (board.DrewWholeTarget()) return false;
    changedSpans_.Clear();
    for (int i = 0; i < board.Count(); ++i)
        if (!changedSpans_.Add(board.Gauge(i).Drawn().All())) return false;
    return surface_.CopyTo(dc, changedSpans_);
}

void MainWindow::ShowOutsideFrame(const GaugeBoard&, const ChangedRects& rects)
{
    for (const PixelRect& rect : rects) {
        const RECT area = ToRect(rect);
        ::InvalidateRect(window_, &area, FALSE);
    }
}

void MainWindow::StartFrameTimer(int intervalMs)
{
    ::SetTimer(window_, FrameTimerId, static_cast<UINT>(intervalMs), nullptr);
}

void MainWindow::StopFrameTimer() { ::KillTimer(window_, FrameTimerId); }

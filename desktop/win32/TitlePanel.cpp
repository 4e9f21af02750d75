/*
 * Draws the title band and then the two labels over it, at the places held in the current layout.
 * The constructor fills the layout and the usage text from the look, and both stand until
 * SetLayout and SetUsageText replace them. Drawing takes the labels' texts, colours and box sizes
 * from the look each time, except the usage text, which is kept here. The font is made on first
 * use and dropped when its size or the scale changes.
 */
#include "desktop/win32/TitlePanel.h"

#include <algorithm>

#include "desktop/win32/Artwork.h"
#include "desktop/win32/ScreenLook.h"
#include "geometry/Scaling.h"
#include "windows/WideText.h"

TitlePanel::TitlePanel(const MainWindowLook& look, double scale)
    : look_(look), scale_(scale), layout_(DesignedWindowLayout(look)), usage_(Widen(look.UsageLabel.Text))
{
}

TitlePanel::~TitlePanel() = default;

void TitlePanel::SetLayout(const WindowLayout& layout)
{
    // The size is the only part of the font that comes from the layout, so a move alone keeps the
    // font already made.
    if (layout.LabelFontSize != layout_.LabelFontSize) font_.reset();
    layout_ = layout;
}

void TitlePanel::SetUsageText(const std::wstring& text) { usage_ = text; }

RECT TitlePanel::Area() const
{
    const PixelRect& panel = layout_.TitlePanel;
    return RECT{panel.Left, panel.Top, panel.Left + panel.Width, panel.Top + panel.Height};
}

const Font& TitlePanel::LabelFont() const
{
    if (!font_) {
        // Both labels share the title's face; the layout decides the size.
        FontLook font = look_.TitleLabel.Font;
        font.Size = layout_.LabelFontSize;
        font_ = std::make_unique<Font>(ToFontChoice(font));
    }
    return *font_;
}

void TitlePanel::Draw(DibSurface& surface) const
{
    const RECT area = Area();
    // The panel may reach past the surface; with a surface 200 high and a panel from 180 to 210,
    // the visible part ends at 200. Nothing is drawn when no part is left.
    const RECT visible{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
        std::min<LONG>(area.right, surface.Width()), std::min<LONG>(area.bottom, surface.Height())};
    if (visible.right <= visible.left || visible.bottom <= visible.top) return;
    StretchOpaque(ProgramArtwork().TitleBand(ScaledLength(BandDesignedHeight, scale_)), surface.Pixels(),
        surface.Width(), area.left, area.top, area.right - area.left,
        std::min<LONG>(area.bottom, surface.Height()) - area.top);

    // The labels' boxes are the panel's children: their places count from its corner.
    const HDC dc = surface.Dc();
    // The DC belongs to the surface and outlives this call, so the clip set next is undone by
    // restoring the saved state.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    const PanelLabelLook& title = look_.TitleLabel;
    // The layout hides the title when there is no room for it beside the number; the usage label
    // is drawn either way.
    if (layout_.TitleVisible) {
        const PixelRect box{
            area.left + layout_.TitleLabelLeft, area.top + layout_.LabelTop, title.Box.Width, title.Box.Height};
        DrawTextIn(dc, LabelFont(), ToColorRef(title.Ink), ToRect(box), ToDrawTextAlignment(title.Alignment),
            Widen(title.Text));
    }
    const PanelLabelLook& usage = look_.UsageLabel;
    const PixelRect usageBox{
        area.left + layout_.UsageLabelLeft, area.top + layout_.LabelTop, usage.Box.Width, usage.Box.Height};
    DrawTextIn(dc, LabelFont(), ToColorRef(usage.Ink), ToRect(usageBox), ToDrawTextAlignment(usage.Alignment), usage_);
    ::RestoreDC(dc, saved);
}

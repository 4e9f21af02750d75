#include "desktop/win32/TitlePanel.h"

#include <algorithm>

#include "app/Product.h"
#include "desktop/win32/Artwork.h"
#include "windows/WideText.h"

namespace {

constexpr int LabelHeight = 25;
constexpr int TitleLabelWidth = 162;
constexpr int UsageLabelWidth = 77;
const COLORREF TitleColour = RGB(30, 102, 130);
const COLORREF UsageColour = RGB(190, 190, 190);

}  // namespace

TitlePanel::TitlePanel() : layout_(DesignedLayout()) {}

TitlePanel::~TitlePanel() = default;

WindowLayout TitlePanel::DesignedLayout()
{
    WindowLayout layout;
    layout.WindowWidth = 577;
    layout.WindowHeight = 532;
    layout.PanelHeight = 50;
    layout.TitlePanel = PixelRect{0, 532 - 50, 577, 50};
    layout.TitleVisible = true;
    layout.LabelFontSize = 14;
    layout.LabelTop = 13;
    layout.UsageLabelLeft = 577 - 92;
    layout.TitleLabelLeft = 12;
    return layout;
}

void TitlePanel::SetLayout(const WindowLayout& layout)
{
    if (layout.LabelFontSize != layout_.LabelFontSize) font_.reset();
    layout_ = layout;
}

void TitlePanel::SetUsageText(const std::wstring& text)
{
    usage_ = text;
}

RECT TitlePanel::Area() const
{
    const PixelRect& panel = layout_.TitlePanel;
    return RECT{panel.Left, panel.Top, panel.Left + panel.Width, panel.Top + panel.Height};
}

const Font& TitlePanel::LabelFont() const
{
    if (!font_) {
        FontChoice choice;
        choice.Face = L"Verdana";
        choice.PixelHeight = PointsToPixels(layout_.LabelFontSize);
        font_ = std::make_unique<Font>(choice);
    }
    return *font_;
}

void TitlePanel::Draw(Surface& surface) const
{
    const RECT area = Area();
    const RECT visible{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                       std::min<LONG>(area.right, surface.Width()), std::min<LONG>(area.bottom, surface.Height())};
    if (visible.right <= visible.left || visible.bottom <= visible.top) return;
    StretchOpaque(TitlePicture(), surface.Pixels(), surface.Width(), area.left, area.top, area.right - area.left,
                  std::min<LONG>(area.bottom, surface.Height()) - area.top);

    // The labels' boxes are the panel's children: their places count from its corner.
    const HDC dc = surface.Dc();
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    if (layout_.TitleVisible) {
        const RECT box{area.left + layout_.TitleLabelLeft, area.top + layout_.LabelTop,
                       area.left + layout_.TitleLabelLeft + TitleLabelWidth, area.top + layout_.LabelTop + LabelHeight};
        DrawTextIn(dc, LabelFont(), TitleColour, box, DT_LEFT | DT_VCENTER, Widen(ProductName));
    }
    const RECT usageBox{area.left + layout_.UsageLabelLeft, area.top + layout_.LabelTop,
                        area.left + layout_.UsageLabelLeft + UsageLabelWidth,
                        area.top + layout_.LabelTop + LabelHeight};
    DrawTextIn(dc, LabelFont(), UsageColour, usageBox, DT_RIGHT | DT_VCENTER, usage_);
    ::RestoreDC(dc, saved);
}

/*
 * Builds the main window's look before any layout, from the full-size panel's metrics. The panel
 * lies along the window's bottom edge, and both labels are placed in the panel's own pixels, not
 * the window's.
 */
#include "look/MainWindowLook.h"

#include "app/Product.h"

namespace {

FontLook LabelFont()
{
    return FontLook{
        std::string(GadgetFontFamily), NormalTitlePanel.LabelPoints, FontUnit::Points, FontWeight::Normal, false};
}

}  // namespace

MainWindowLook DesignedMainWindow()
{
    constexpr int Width = 577;
    constexpr int Height = 532;
    constexpr TitlePanelMetrics panel = NormalTitlePanel;
    MainWindowLook look;
    look.Caption = std::string(ProductName);
    look.Background = Black;
    look.Frame = PixelRect{0, 0, Width, Height};
    // The panel's top is 532 - 50 = 482, so it ends exactly at the window's lower edge.
    look.TitlePanel = PixelRect{0, Height - panel.Height, Width, panel.Height};
    look.TitleLabel = PanelLabelLook{PixelRect{panel.TitleLabelLeft, panel.LabelTop, 162, 25}, std::string(ProductName),
        LabelFont(), Colour{30, 102, 130}, TextAlignment::Left};
    // The left edge is 577 - 92 = 485 and the right edge 562, within the panel's 577.
    look.UsageLabel = PanelLabelLook{PixelRect{Width - panel.UsageLabelFromRight, panel.LabelTop, 77, 25}, "0",
        LabelFont(), Colour{190, 190, 190}, TextAlignment::Right};
    return look;
}

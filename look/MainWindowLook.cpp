#include "look/MainWindowLook.h"

#include "app/Product.h"

namespace {

FontLook LabelFont()
{
    return FontLook{"Verdana", 14, FontUnit::Points, FontWeight::Normal, false};
}

}  // namespace

MainWindowLook DesignedMainWindow()
{
    constexpr int Width = 577;
    constexpr int Height = 532;
    constexpr int PanelHeight = 50;
    MainWindowLook look;
    look.Caption = std::string(ProductName);
    look.Background = Black;
    look.Frame = PixelRect{0, 0, Width, Height};
    look.TitlePanel = PixelRect{0, Height - PanelHeight, Width, PanelHeight};
    look.TitleLabel = PanelLabelLook{PixelRect{12, 13, 162, 25}, std::string(ProductName), LabelFont(),
                                     Colour{30, 102, 130}, TextAlignment::Left};
    // Its right edge stays 15 pixels inside the panel's.
    look.UsageLabel = PanelLabelLook{PixelRect{Width - 92, 13, 77, 25}, "0", LabelFont(), Colour{190, 190, 190},
                                     TextAlignment::Right};
    return look;
}

WindowLayout DesignedWindowLayout(const MainWindowLook& look)
{
    WindowLayout layout;
    layout.WindowWidth = look.Frame.Width;
    layout.WindowHeight = look.Frame.Height;
    layout.PanelHeight = look.TitlePanel.Height;
    layout.TitlePanel = look.TitlePanel;
    layout.TitleVisible = true;
    layout.LabelFontSize = look.TitleLabel.Font.Size;
    layout.LabelTop = look.TitleLabel.Box.Top;
    layout.UsageLabelLeft = look.UsageLabel.Box.Left;
    layout.TitleLabelLeft = look.TitleLabel.Box.Left;
    return layout;
}

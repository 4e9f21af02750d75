#include "behaviour/DrawnTitlePanel.h"

#include <algorithm>
#include <string>

#include "behaviour/CommittedArtwork.h"
#include "compositor/PictureStretch.h"
#include "geometry/Scaling.h"

namespace {

PixelRect Intersected(const PixelRect& a, const PixelRect& b)
{
    const int left = std::max(a.Left, b.Left);
    const int top = std::max(a.Top, b.Top);
    const int right = std::min(a.Left + a.Width, b.Left + b.Width);
    const int bottom = std::min(a.Top + a.Height, b.Top + b.Height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace

DrawnTitlePanel::DrawnTitlePanel(const MainWindowLook& look, double scale, TextFonts& fonts, CommittedArtwork& artwork)
    : fonts_(fonts), artwork_(artwork), look_(look), scale_(scale), layout_(DesignedWindowLayout(look)),
      usage_(look.UsageLabel.Text)
{
    MakeFonts();
    SetLayout(layout_);
}

DrawnTitlePanel::~DrawnTitlePanel() = default;

void DrawnTitlePanel::TakeLook(const MainWindowLook& look, double scale)
{
    look_ = look;
    scale_ = scale;
    MakeFonts();
    SetLayout(layout_);
}

void DrawnTitlePanel::MakeFonts()
{
    // Each label in its own face and ink at the layout's size, smoothed as the desktop smooths.
    const auto atLayoutSize = [this](const PanelLabelLook& label) {
        FontLook font = label.Font;
        font.Size = layout_.LabelFontSize;
        font.Unit = FontUnit::Points;
        return TextLook{font, label.Ink, false};
    };
    titleFont_ = fonts_.FontFor(atLayoutSize(look_.TitleLabel));
    usageFont_ = fonts_.FontFor(atLayoutSize(look_.UsageLabel));
}

void DrawnTitlePanel::SetLayout(const WindowLayout& layout)
{
    const bool newSize = layout.LabelFontSize != layout_.LabelFontSize;
    layout_ = layout;
    if (newSize) MakeFonts();
    const PixelRect usage = UsageBox();
    for (std::size_t percent = 0; percent < figures_.size(); ++percent) {
        figures_[percent] = Picture(usage.Width, usage.Height);
        Compose(figures_[percent], usage.Left, usage.Top, std::to_string(percent));
    }
    picture_ = Picture(layout_.TitlePanel.Width, layout_.TitlePanel.Height);
    Compose(picture_, 0, 0, usage_);
}

PixelRect DrawnTitlePanel::TitleBox() const
{
    if (!layout_.TitleVisible) return {};
    return {layout_.TitleLabelLeft, layout_.LabelTop, look_.TitleLabel.Box.Width, look_.TitleLabel.Box.Height};
}

PixelRect DrawnTitlePanel::UsageBox() const
{
    return {layout_.UsageLabelLeft, layout_.LabelTop, look_.UsageLabel.Box.Width, look_.UsageLabel.Box.Height};
}

PixelRect DrawnTitlePanel::ShowUsage(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return {};
    percent_ = percent;
    const Picture& figure = figures_[static_cast<std::size_t>(percent)];
    usage_.assign(std::to_string(percent));  // three characters at most: no allocation
    const PixelRect box = UsageBox();
    const PixelRect shown = Intersected(box, picture_.Rect());
    for (int y = shown.Top; y < shown.Top + shown.Height; ++y)
        std::copy_n(figure.Row(y - box.Top) + (shown.Left - box.Left), shown.Width, picture_.Row(y) + shown.Left);
    return shown;
}

void DrawnTitlePanel::Compose(Picture& target, int originLeft, int originTop, const std::string& usage) const
{
    const PixelRect panel{-originLeft, -originTop, layout_.TitlePanel.Width, layout_.TitlePanel.Height};
    StretchInto(artwork_.TitleBand(ScaledLength(BandDesignedHeight, scale_)), target, panel, target.Rect());
    const auto local = [&](const PixelRect& box) {
        return PixelRect{box.Left - originLeft, box.Top - originTop, box.Width, box.Height};
    };
    if (layout_.TitleVisible)
        DrawLabel(target, local(TitleBox()), look_.TitleLabel.Alignment, *titleFont_, look_.TitleLabel.Text);
    DrawLabel(target, local(UsageBox()), look_.UsageLabel.Alignment, *usageFont_, usage);
}

void DrawnTitlePanel::DrawLabel(Picture& target, const PixelRect& box, TextAlignment alignment, TextFont& font,
                                const std::string& text) const
{
    // The text is cut at its box, as a label clips what it draws.
    const PixelRect inside = Intersected(box, target.Rect());
    if (inside.Width <= 0) return;
    Picture clipped = Picture::View(target.Row(inside.Top) + inside.Left, inside.Width, inside.Height, target.Stride());
    const ExactTextExtent extent = font.MeasureExact(text);
    double left = box.Left;
    if (alignment == TextAlignment::Centre) left += (box.Width - extent.Width) / 2.0;
    if (alignment == TextAlignment::Right) left += box.Width - extent.Width;
    const double top = box.Top + (box.Height - extent.Height) / 2.0;
    font.DrawAt(clipped, PointF{left - inside.Left, top - inside.Top}, text);
}

/*
 * Keeps the title panel as a finished picture, together with a ready-made picture of the usage box
 * for each percentage. SetLayout does the costly work, composing them all through Compose, and
 * ShowUsage then copies the rows of one figure into the panel. Fonts depend on both the look and
 * the layout's label size, so a change of either makes them again before anything is composed.
 */
#include "behaviour/DrawnTitlePanel.h"

#include <algorithm>
#include <string>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/TextInBox.h"
#include "compositor/PictureStretch.h"
#include "geometry/Scaling.h"

DrawnTitlePanel::DrawnTitlePanel(const MainWindowLook& look, double scale, TextFonts& fonts, CommittedArtwork& artwork)
    : fonts_(fonts),
      artwork_(artwork),
      look_(look),
      scale_(scale),
      layout_(DesignedWindowLayout(look)),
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
    // SetLayout is handed layout_ itself and so sees no change of font size; without this call it
    // would compose with the old look's fonts.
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
    // The text showing is carried over, so percent_ still matches the picture after a new layout.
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
    // Keeps the index inside figures_; as percent_ starts at -1, even a first figure of 0 gets
    // past the comparison below.
    percent = std::clamp(percent, 0, 100);
    if (percent == percent_) return {};
    percent_ = percent;
    const Picture& figure = figures_[static_cast<std::size_t>(percent)];
    usage_.assign(std::to_string(percent));  // three characters at most: no allocation
    const PixelRect box = UsageBox();
    const PixelRect shown = box.Intersected(picture_.Rect());
    for (int y = shown.Top; y < shown.Top + shown.Height; ++y)
        std::copy_n(figure.Row(y - box.Top) + (shown.Left - box.Left), shown.Width, picture_.Row(y) + shown.Left);
    return shown;
}

void DrawnTitlePanel::Compose(Picture& target, int originLeft, int originTop, const std::string& usage) const
{
    // For a usage box at (200, 4) the panel starts at (-200, -4), so the target's first pixel gets
    // what the panel has at (200, 4) and a copied figure meets the band around it without a seam.
    const PixelRect panel{-originLeft, -originTop, layout_.TitlePanel.Width, layout_.TitlePanel.Height};
    StretchInto(artwork_.TitleBand(ScaledLength(BandDesignedHeight, scale_)), target, panel, target.Rect());
    const auto local = [&](const PixelRect& box) {
        return PixelRect{box.Left - originLeft, box.Top - originTop, box.Width, box.Height};
    };
    if (layout_.TitleVisible)
        DrawTextInBox(target, local(TitleBox()), look_.TitleLabel.Alignment, *titleFont_, look_.TitleLabel.Text);
    DrawTextInBox(target, local(UsageBox()), look_.UsageLabel.Alignment, *usageFont_, usage);
}

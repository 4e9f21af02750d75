/*
 * Keeps one picture of the whole window and repaints only the parts that change. Place turns the
 * look into placed controls, with their fonts, current texts and measured boxes, and composes
 * everything. Later changes to a label or to OK alter that state first, then call Compose for the
 * affected area and return it to the caller for showing. Controls are known by their index in the
 * look, and that same order decides what is drawn on top and what ControlAt finds.
 */
#include "behaviour/DrawnAboutWindow.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/TextInBox.h"
#include "compositor/PictureStretch.h"
#include "geometry/Scaling.h"

namespace {

bool HasText(AboutControlKind kind)
{
    return kind == AboutControlKind::Label || kind == AboutControlKind::Link || kind == AboutControlKind::OkButton;
}

// OK is left out although it has text: its box stays as the look gives it, and the caption is
// centred inside.
bool TakesTextSize(AboutControlKind kind) { return kind == AboutControlKind::Label || kind == AboutControlKind::Link; }

}  // namespace

std::uint32_t OpaquePixel(Colour colour)
{
    // With full alpha, premultiplied and plain colours are the same. Red 0x12, green 0x34 and blue
    // 0x56 give 0xFF123456.
    return 0xFF000000u | (std::uint32_t{colour.Red} << 16) | (std::uint32_t{colour.Green} << 8) | colour.Blue;
}

DrawnAboutWindow::DrawnAboutWindow(const AboutWindowLook& look, TextFonts& fonts, CommittedArtwork& artwork)
    : fonts_(fonts), artwork_(artwork), look_(look)
{
    Place();
}

DrawnAboutWindow::~DrawnAboutWindow() = default;

void DrawnAboutWindow::TakeLook(const AboutWindowLook& look)
{
    // The texts given so far are stored by control index, so the new look must have as many
    // controls. The check comes before any change, so a refused look leaves the window as it was.
    if (look.Controls.size() != look_.Controls.size())
        throw std::invalid_argument("An About window look with other controls than the window was made with");
    look_ = look;
    // placed_ still points at these fonts until Place clears it, so nothing may measure or draw
    // between the two calls.
    madeFonts_.clear();
    Place();
}

TextFont* DrawnAboutWindow::FontFor(const FontLook& font, Colour ink)
{
    // The window's texts follow the desktop's smoothing, as its labels always did.
    const TextLook wanted{font, ink, false};
    for (const auto& [made, madeFont] : madeFonts_)
        if (made == wanted) return madeFont.get();
    // Each font is held through a unique_ptr, so the plain pointers stored in placed_ stay good
    // when this vector grows and moves its entries.
    madeFonts_.emplace_back(wanted, fonts_.FontFor(wanted));
    return madeFonts_.back().second.get();
}

void DrawnAboutWindow::Place()
{
    placed_.clear();
    for (const AboutControlLook& control : look_.Controls) {
        Placed placed{control.Box, control.Text, nullptr};
        if (HasText(control.Kind)) placed.Font = FontFor(control.Font, control.Ink);
        placed_.push_back(std::move(placed));
    }
    // Given texts replace the look's own before the measuring below, so each box fits the text
    // that will be shown.
    for (const auto& [control, text] : givenTexts_) placed_[control].Text = text;
    for (std::size_t control = 0; control < placed_.size(); ++control) Measure(control);
    picture_ = Picture(look_.ClientWidth, look_.ClientHeight);
    Compose(picture_.Rect());
}

void DrawnAboutWindow::Measure(std::size_t control)
{
    if (!TakesTextSize(look_.Controls[control].Kind)) return;
    Placed& placed = placed_[control];
    const TextExtent extent = placed.Font->Measure(placed.Text);
    placed.Box.Width = extent.Width;
    placed.Box.Height = extent.Height;
}

std::size_t DrawnAboutWindow::IndexOf(std::string_view name) const
{
    for (std::size_t control = 0; control < look_.Controls.size(); ++control)
        if (look_.Controls[control].Name == name) return control;
    throw std::out_of_range("The About window has no control named " + std::string(name));
}

PixelRect DrawnAboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    if (!TakesTextSize(look_.Controls.at(control).Kind))
        throw std::invalid_argument("Not a label of the About window: " + look_.Controls[control].Name);
    // One entry is kept for each control, the latest. It is recorded even when the text already
    // shows, because a later look may bring another text of its own for that label.
    std::erase_if(givenTexts_, [control](const auto& given) { return given.first == control; });
    givenTexts_.emplace_back(control, text);
    if (placed_[control].Text == text) return {};
    const PixelRect before = placed_[control].Box;
    placed_[control].Text = text;
    Measure(control);
    // The old box is included so that the background returns where the new text no longer reaches.
    // When a label shrinks from 120 to 80 pixels wide, all 120 are composed again.
    const PixelRect area = before.United(placed_[control].Box).Intersected(picture_.Rect());
    Compose(area);
    return area;
}

PixelRect DrawnAboutWindow::ShowOkPressed(bool pressed)
{
    if (pressed == okPressed_) return {};
    okPressed_ = pressed;
    PixelRect area;
    for (std::size_t control = 0; control < placed_.size(); ++control)
        if (look_.Controls[control].Kind == AboutControlKind::OkButton) area = area.United(placed_[control].Box);
    area = area.Intersected(picture_.Rect());
    Compose(area);
    return area;
}

AboutControlAt DrawnAboutWindow::ControlAt(int x, int y) const
{
    // Counts down because Compose draws in rising order, so the last control lies in front. The
    // right and bottom edges are outside the box: one at left 10 with width 5 takes x from 10 to
    // 14.
    for (std::size_t control = placed_.size(); control-- > 0;) {
        const PixelRect& box = placed_[control].Box;
        if (x >= box.Left && x < box.Left + box.Width && y >= box.Top && y < box.Top + box.Height) return control;
    }
    return std::nullopt;
}

AboutCursor DrawnAboutWindow::CursorOver(AboutControlAt control) const
{
    return AboutCursorOver(control ? std::optional(look_.Controls[*control].Kind) : std::nullopt);
}

// The area must lie within picture_, since the view below points straight into its rows; callers
// intersect with the picture's rectangle first. The background is laid down afresh and the
// controls that meet the area are drawn again from back to front, so overlapping ones keep their
// order.
void DrawnAboutWindow::Compose(const PixelRect& area)
{
    if (area.Width <= 0 || area.Height <= 0) return;
    Picture part = Picture::View(picture_.Row(area.Top) + area.Left, area.Width, area.Height, picture_.Stride());
    part.Fill(OpaquePixel(look_.Background));
    for (std::size_t control = 0; control < placed_.size(); ++control)
        if (placed_[control].Box.Intersected(area).Width > 0) DrawControl(control, part, area);
}

void DrawnAboutWindow::DrawControl(std::size_t index, Picture& part, const PixelRect& area)
{
    const AboutControlLook& control = look_.Controls[index];
    const Placed& placed = placed_[index];
    // The box is moved into the part's coordinates and can start outside it: a control at left 10
    // in an area starting at 25 gets left -15. Its size stays whole, so stretching and centring
    // come out the same as in a full composition.
    const PixelRect box{placed.Box.Left - area.Left, placed.Box.Top - area.Top, placed.Box.Width, placed.Box.Height};
    switch (control.Kind) {
    case AboutControlKind::Picture: {
        // Drawn for the scale: the emblem at its box's height, the band with the scaled number of
        // rows; both stretched to their box as designed.
        const StraightPicture& picture = control.Picture == AboutPicture::Emblem
                                             ? artwork_.Emblem(box.Height)
                                             : artwork_.AboutBand(ScaledLength(BandDesignedHeight, look_.Scale));
        StretchInto(
            picture, part, box, part.Rect(), control.KeyOutGround ? StretchMode::KeyBottomLeft : StretchMode::Opaque);
        return;
    }
    case AboutControlKind::Outline: {
        // A one-pixel pen around the outermost ring of the box.
        const std::uint32_t pen = OpaquePixel(control.Ink);
        part.Fill(pen, {box.Left, box.Top, box.Width, 1});
        // The last row and column are inside the box: with left 10 and width 30, the right edge is
        // drawn at 39.
        part.Fill(pen, {box.Left, box.Top + box.Height - 1, box.Width, 1});
        part.Fill(pen, {box.Left, box.Top, 1, box.Height});
        part.Fill(pen, {box.Left + box.Width - 1, box.Top, 1, box.Height});
        return;
    }
    case AboutControlKind::OkButton:
        // Pressing shows as a faint fill inside the frame beneath, so at rest the caption is all
        // the button draws.
        if (okPressed_) part.Fill(OpaquePixel(look_.PressedFill), OkPressedFill(box).Intersected(part.Rect()));
        DrawTextInBox(part, box, TextAlignment::Centre, *placed.Font, placed.Text);
        return;
    case AboutControlKind::Label:
    case AboutControlKind::Link:
        // As large as its text: it stands at the box's corner.
        DrawTextInBox(part, box, TextAlignment::Left, *placed.Font, placed.Text);
        return;
    }
}

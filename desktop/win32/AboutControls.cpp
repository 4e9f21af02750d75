/*
 * Turns the About window's look into placed controls, then measures, finds and paints them. The
 * constructor gives the controls their boxes, captions and shared fonts; SetText changes a caption
 * and refits its box, and the hit tests read the same boxes that Draw paints from. Drawing mixes
 * direct writes to the surface's pixels with GDI text, so the order of the two matters.
 */
#include "desktop/win32/AboutControls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "desktop/win32/Artwork.h"
#include "desktop/win32/ScreenLook.h"
#include "geometry/Scaling.h"
#include "windows/WideText.h"

namespace {

// A COLORREF keeps red in its lowest byte, the surface's pixels keep blue there: 0x00563412
// becomes 0xFF123456, opaque.
std::uint32_t ToPixel(COLORREF colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// Right and bottom are exclusive, as in GDI. The area is clipped to the surface, so a box reaching
// past an edge writes nothing outside the pixels.
void FillPixels(DibSurface& surface, const RECT& area, std::uint32_t colour)
{
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, surface.Height()); ++y)
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, surface.Width()); ++x)
            surface.Pixels()[static_cast<std::ptrdiff_t>(y) * surface.Width() + x] = colour;
}

}  // namespace

AboutControls::AboutControls(const AboutWindowLook& look, double scale) : look_(look), scale_(scale)
{
    // One pixel is enough: this surface only lends its device context, so that text can be
    // measured before there is a surface to draw on.
    measuring_.Resize(1, 1);
    for (const AboutControlLook& control : look_.Controls) {
        AboutControl made{&control, ToRect(control.Box), Widen(control.Text), nullptr};
        // Other kinds keep a null font, so nothing may measure or draw text for them.
        if (control.Kind == AboutControlKind::Label || control.Kind == AboutControlKind::Link ||
            control.Kind == AboutControlKind::OkButton)
            made.TextFont = FontFor(control.Font);
        // The OK button keeps its designed box, since its caption is centred in it when drawn.
        if (control.Kind == AboutControlKind::Label || control.Kind == AboutControlKind::Link) FitToText(made);
        controls_.push_back(std::move(made));
    }
}

AboutControls::~AboutControls() = default;

// Controls with equal font looks share one font. The list owns it through a unique_ptr, so the
// pointer returned stays good when the list grows.
const Font* AboutControls::FontFor(const FontLook& font)
{
    for (const auto& [look, made] : fonts_)
        if (look == font) return made.get();
    fonts_.emplace_back(font, std::make_unique<Font>(ToFontChoice(font)));
    return fonts_.back().second.get();
}

// The top-left corner stays and only right and bottom move, so a link's clickable area is exactly
// as large as its text.
void AboutControls::FitToText(AboutControl& control) const
{
    const SIZE size = MeasureText(measuring_.Dc(), *control.TextFont, control.Text);
    control.Box.right = control.Box.left + size.cx;
    control.Box.bottom = control.Box.top + size.cy;
}

void AboutControls::SetText(std::size_t index, const std::string& text)
{
    // An index out of range throws here. The control must also have a font, because the refit
    // below measures with it.
    AboutControl& control = controls_.at(index);
    // The processor's brand is bytes of its own choosing: anything that is not text shows as
    // nothing rather than stopping the window.
    try {
        control.Text = Widen(text);
    } catch (const std::invalid_argument&) {
        control.Text.clear();
    }
    FitToText(control);
}

const AboutControl* AboutControls::At(POINT at) const
{
    // Searched from last to first, the reverse of the drawing order, so where boxes overlap the
    // control painted on top is found. PtInRect leaves out the right and bottom edges.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control)
        if (::PtInRect(&control->Box, at)) return &*control;
    return nullptr;
}

AboutControlAt AboutControls::IndexAt(POINT at) const
{
    const AboutControl* control = At(at);
    if (!control) return std::nullopt;
    // At returns a pointer into controls_, so its distance from the first element is the index.
    return static_cast<std::size_t>(control - controls_.data());
}

const AboutControl* AboutControls::Find(const char* name) const
{
    for (const AboutControl& control : controls_)
        if (control.Look->Name == name) return &control;
    return nullptr;
}

void AboutControls::Draw(DibSurface& surface, bool okDown) const
{
    FillPixels(surface, RECT{0, 0, surface.Width(), surface.Height()}, ToPixel(ToColorRef(look_.Background)));
    // Painted in list order, later controls over earlier ones. GDI may batch its text calls, so
    // the flush after each control finishes them before the next one writes pixels directly.
    for (const AboutControl& control : controls_) {
        switch (control.Look->Kind) {
        case AboutControlKind::Picture: {
            const StraightPicture& picture = control.Look->Picture == AboutPicture::Emblem
                                                 ? ProgramArtwork().Emblem(control.Box.right - control.Box.left)
                                                 : ProgramArtwork().AboutBand(ScaledLength(BandDesignedHeight, scale_));
            if (!control.Look->KeyOutGround) {
                // Stretched to its control, row for row.
                StretchOpaque(picture, surface.Pixels(), surface.Width(), control.Box.left, control.Box.top,
                    control.Box.right - control.Box.left, control.Box.bottom - control.Box.top);
                break;
            }
            // Without its ground: pixels of its bottom-left colour are not drawn.
            const std::uint32_t key = picture.Pixels[static_cast<std::size_t>(picture.Height - 1) * picture.Width];
            // Copied pixel for pixel from the box's top-left corner, not stretched to the box.
            for (int y = 0; y < picture.Height; ++y)
                for (int x = 0; x < picture.Width; ++x) {
                    const std::uint32_t pixel = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
                    if (pixel != key)
                        surface.Pixels()[static_cast<std::ptrdiff_t>(control.Box.top + y) * surface.Width() +
                                         control.Box.left + x] = pixel | 0xFF000000u;
                }
            break;
        }
        case AboutControlKind::Outline: {
            // A one-pixel pen around the outermost ring of the box.
            const RECT& b = control.Box;
            const std::uint32_t pen = ToPixel(ToColorRef(control.Look->Ink));
            FillPixels(surface, RECT{b.left, b.top, b.right, b.top + 1}, pen);
            FillPixels(surface, RECT{b.left, b.bottom - 1, b.right, b.bottom}, pen);
            FillPixels(surface, RECT{b.left, b.top, b.left + 1, b.bottom}, pen);
            // The right edge is exclusive, so the last column lies one inside it: a box from 10 to
            // 20 gets its lines on columns 10 and 19.
            FillPixels(surface, RECT{b.right - 1, b.top, b.right, b.bottom}, pen);
            break;
        }
        case AboutControlKind::OkButton: {
            const PixelRect box{control.Box.left, control.Box.top, control.Box.right - control.Box.left,
                control.Box.bottom - control.Box.top};
            // Pressed shows as a faint fill inside the outline.
            if (okDown) FillPixels(surface, ToRect(OkPressedFill(box)), ToPixel(ToColorRef(look_.PressedFill)));
            const SIZE size = MeasureText(surface.Dc(), *control.TextFont, control.Text);
            // GDI places text on whole pixels.
            const CaptionPlace caption = CentredCaption(box, size.cx, size.cy);
            DrawTextAt(surface.Dc(), *control.TextFont, ToColorRef(control.Look->Ink), caption.WholeLeft,
                caption.WholeTop, control.Text);
            break;
        }
        case AboutControlKind::Label:
        case AboutControlKind::Link:
            DrawTextAt(surface.Dc(), *control.TextFont, ToColorRef(control.Look->Ink), control.Box.left,
                control.Box.top, control.Text);
            break;
        }
        ::GdiFlush();
    }
}

/*
 * Builds the description of the About window as plain data: colours, fonts, and a list of controls
 * at fixed pixel positions. The small helpers each make one sort of control, and
 * DesignedAboutWindow puts them together in stacking order. The two functions at the end work out
 * where the OK button's pressed fill and a centred caption go.
 */
#include "look/AboutWindowLook.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/Product.h"

namespace {

constexpr Colour TextGray{0x4F, 0x51, 0x51};
constexpr Colour LinkBlue{0x44, 0x77, 0xC4};
constexpr Colour TitleBlue{0x24, 0x7D, 0x9F};
constexpr Colour ValueOrange{0xDB, 0x8B, 0x33};
constexpr Colour BandText{0xAE, 0xAF, 0xBD};
constexpr Colour OutlineGray{0x56, 0x58, 0x61};

FontLook GadgetFont(int pixels, FontWeight weight = FontWeight::Normal, bool underline = false)
{
    return FontLook{std::string(GadgetFontFamily), pixels, FontUnit::Pixels, weight, underline};
}

// Makes a plain label whose box has only a corner, its width and height being 0. The helpers and
// the OK button start from this and overwrite what differs.
AboutControlLook Text(const char* name, int left, int top, std::string text, const FontLook& font, Colour ink)
{
    AboutControlLook control;
    control.Name = name;
    control.Box = PixelRect{left, top, 0, 0};
    control.Text = std::move(text);
    control.Font = font;
    control.Ink = ink;
    return control;
}

AboutControlLook LinkTo(AboutLink link, const char* name, int left, int top, const char* text)
{
    AboutControlLook control = Text(name, left, top, text, GadgetFont(12, FontWeight::Normal, true), LinkBlue);
    control.Kind = AboutControlKind::Link;
    control.Link = link;
    return control;
}

// A value label carries its own name until the first showing fills it, which happens before the
// window is ever visible.
AboutControlLook ProcessorLine(ProcessorLineKind line, const char* name, int left, int top)
{
    AboutControlLook control = Text(name, left, top, name, GadgetFont(12, FontWeight::Bold), ValueOrange);
    control.Line = line;
    return control;
}

AboutControlLook PictureIn(AboutPicture picture, const char* name, const PixelRect& box, bool keyOutGround)
{
    AboutControlLook control;
    control.Name = name;
    control.Kind = AboutControlKind::Picture;
    control.Box = box;
    control.Picture = picture;
    control.KeyOutGround = keyOutGround;
    return control;
}

}  // namespace

// Returns the first match, so a second control of the same name would never be found. The
// reference points into Controls and lasts only until that vector changes.
const AboutControlLook& AboutWindowLook::Control(std::string_view name) const
{
    for (const AboutControlLook& control : Controls)
        if (control.Name == name) return control;
    throw std::out_of_range("The About window has no control named " + std::string(name));
}

std::string AboutTitleText()
{
    std::string title(ProductName);
    title += "  ";
    title += ProductVersion;
    return title;
}

AboutWindowLook DesignedAboutWindow()
{
    constexpr int Width = 569;
    // Shared by the outline and the button, so moving the button here moves its frame with it.
    const PixelRect okBox{251, 256, 68, 33};

    AboutWindowLook look;
    look.Caption = "About";
    look.ClientWidth = Width;
    look.ClientHeight = 320;
    look.Background = Black;
    look.PressedFill = Colour{0x18, 0x18, 0x18};
    look.WindowFont = FontLook{"Tahoma", 11, FontUnit::Pixels, FontWeight::Normal, false};

    const FontLook plain = GadgetFont(12);
    AboutControlLook outline;
    outline.Name = "okOutline";
    outline.Kind = AboutControlKind::Outline;
    outline.Box = okBox;
    outline.Ink = OutlineGray;
    // Lies exactly over the outline, which serves as its frame.
    AboutControlLook ok = Text("okButton", okBox.Left, okBox.Top, "OK", GadgetFont(13, FontWeight::Bold), TextGray);
    // Text left this a Label with an empty box; both are replaced, since the button needs its full
    // area for presses and for centring the caption.
    ok.Kind = AboutControlKind::OkButton;
    ok.Box = okBox;

    // The order is the stacking order. The outline comes before the button, and the title band
    // before its caption, which the picture would otherwise cover. Rows sit 32 pixels apart at
    // 150, 182 and 214, each shared by a link, a caption at 104 and its value at 194.
    look.Controls = {
        Text("noticeLabel", 104, 101, "Copyright (C) 2026 Velkora. All rights reserved.", plain, TextGray),
        PictureIn(AboutPicture::Emblem, "emblem", PixelRect{22, 72, 48, 48}, true),
        LinkTo(AboutLink::Website, "websiteLink", 19, 150, "Website"),
        LinkTo(AboutLink::Terms, "termsLink", 26, 182, "Terms"),
        LinkTo(AboutLink::Contact, "contactLink", 22, 214, "Contact"),
        Text("titleLabel", 104, 72, AboutTitleText(), GadgetFont(19), TitleBlue),
        Text("brandCaption", 104, 150, "CPU Brand: ", plain, TextGray),
        ProcessorLine(ProcessorLineKind::Brand, "brandValue", 194, 150),
        Text("typeCaption", 104, 182, "CPU Type:", plain, TextGray),
        ProcessorLine(ProcessorLineKind::Type, "typeValue", 194, 182),
        Text("speedCaption", 104, 214, "CPU Speed:", plain, TextGray),
        ProcessorLine(ProcessorLineKind::Speed, "speedValue", 194, 214),
        outline,
        ok,
        PictureIn(AboutPicture::TitleBand, "titleBand", PixelRect{0, 0, Width, 44}, false),
        Text("bandCaption", 12, 12, "About", GadgetFont(16), BandText),
    };
    return look;
}

// One pixel is left free on each side: the designed button at 251, 256 sized 68 by 33 gives a fill
// at 252, 257 sized 66 by 31.
PixelRect OkPressedFill(const PixelRect& button)
{
    return PixelRect{button.Left + 1, button.Top + 1, button.Width - 2, button.Height - 2};
}

// In the OK button's box (251, 256, 68, 33) a caption of 19.5 by 16 lands exactly at 275.25,
// 264.5, and at 275, 264 in whole pixels. A caption larger than the box starts outside it by half
// the excess.
CaptionPlace CentredCaption(const PixelRect& box, double width, double height)
{
    const PointF exact{box.Left + (box.Width - width) / 2.0, box.Top + (box.Height - height) / 2.0};
    // Floor rather than a bare cast, which rounds toward zero: -0.5 must become -1, not 0, to stay
    // at or before the exact place.
    return CaptionPlace{exact, static_cast<int>(std::floor(exact.X)), static_cast<int>(std::floor(exact.Y))};
}

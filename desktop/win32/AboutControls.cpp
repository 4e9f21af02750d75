#include "desktop/win32/AboutControls.h"

#include <algorithm>
#include <cstring>

#include "desktop/win32/Artwork.h"
#include "windows/WideText.h"

namespace {

const COLORREF TextGrey = RGB(0x4F, 0x51, 0x51);
const COLORREF LinkBlue = RGB(0x44, 0x77, 0xC4);
const COLORREF TitleBlue = RGB(0x24, 0x7D, 0x9F);
const COLORREF ValueOrange = RGB(0xDB, 0x8B, 0x33);
const COLORREF BandText = RGB(0xAE, 0xAF, 0xBD);
const COLORREF OutlineGrey = RGB(0x56, 0x58, 0x61);

const wchar_t* const NoticeText = L"Copyright (C) 2026 Velkora. All rights reserved.";

constexpr RECT OkBox{251, 256, 251 + 68, 256 + 33};
constexpr RECT BandBox{0, 0, AboutClientWidth, 44};
constexpr RECT EmblemBox{22, 72, 22 + 48, 72 + 48};

std::uint32_t ToPixel(COLORREF colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

void FillPixels(Surface& surface, const RECT& area, std::uint32_t colour)
{
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, surface.Height()); ++y)
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, surface.Width()); ++x)
            surface.Pixels()[static_cast<std::ptrdiff_t>(y) * surface.Width() + x] = colour;
}

}  // namespace

AboutControls::AboutControls()
{
    measuring_.Resize(1, 1);
    auto font = [this](int pixels, bool bold = false, bool underline = false) {
        FontChoice choice;
        choice.Face = L"Verdana";
        choice.PixelHeight = pixels;
        choice.Bold = bold;
        choice.Underline = underline;
        fonts_.push_back(std::make_unique<Font>(choice));
        return fonts_.back().get();
    };
    const Font* plain = font(12);
    const Font* link = font(12, false, true);
    const Font* value = font(12, true);

    Add("noticeLabel", AboutControlKind::Label, 104, 101, NoticeText, plain, TextGrey);
    AboutControl& emblem = Add("emblem", AboutControlKind::Picture, EmblemBox.left, EmblemBox.top, L"", nullptr, 0);
    emblem.Box = EmblemBox;
    emblem.Picture = AboutPicture::Emblem;
    Add("websiteLink", AboutControlKind::Link, 19, 150, L"Website", link, LinkBlue).Link = AboutLink::Website;
    Add("termsLink", AboutControlKind::Link, 26, 182, L"Terms", link, LinkBlue).Link = AboutLink::Terms;
    Add("contactLink", AboutControlKind::Link, 22, 214, L"Contact", link, LinkBlue).Link = AboutLink::Contact;
    Add("titleLabel", AboutControlKind::Label, 104, 72, Widen(AboutTitleText()), font(19), TitleBlue);
    Add("brandCaption", AboutControlKind::Label, 104, 150, L"CPU Brand: ", plain, TextGrey);
    // The value labels carry their own names until the first showing fills them, which happens
    // before the window is ever visible.
    Add("brandValue", AboutControlKind::Label, 194, 150, L"brandValue", value, ValueOrange);
    Add("typeCaption", AboutControlKind::Label, 104, 182, L"CPU Type:", plain, TextGrey);
    Add("typeValue", AboutControlKind::Label, 194, 182, L"typeValue", value, ValueOrange);
    Add("speedCaption", AboutControlKind::Label, 104, 214, L"CPU Speed:", plain, TextGrey);
    Add("speedValue", AboutControlKind::Label, 194, 214, L"speedValue", value, ValueOrange);
    Add("okOutline", AboutControlKind::Outline, OkBox.left, OkBox.top, L"", nullptr, OutlineGrey).Box = OkBox;
    // Lies exactly over the outline, which serves as its frame.
    Add("okButton", AboutControlKind::OkButton, OkBox.left, OkBox.top, L"OK", font(13, true), TextGrey).Box = OkBox;
    AboutControl& band = Add("titleBand", AboutControlKind::Picture, 0, 0, L"", nullptr, 0);
    band.Box = BandBox;
    band.Picture = AboutPicture::TitleBand;
    Add("bandCaption", AboutControlKind::Label, 12, 12, L"About", font(16), BandText);
}

AboutControls::~AboutControls() = default;

AboutControl& AboutControls::Add(const char* name, AboutControlKind kind, int left, int top, const std::wstring& text,
                                 const Font* font, COLORREF colour)
{
    AboutControl control{name, kind, RECT{left, top, left, top}, text, font, colour};
    if (font) FitToText(control);
    controls_.push_back(control);
    return controls_.back();
}

void AboutControls::FitToText(AboutControl& control) const
{
    const SIZE size = MeasureText(measuring_.Dc(), *control.TextFont, control.Text);
    control.Box.right = control.Box.left + size.cx;
    control.Box.bottom = control.Box.top + size.cy;
}

void AboutControls::SetProcessorLines(const ProcessorLines& lines)
{
    const std::pair<const char*, const std::string*> values[] = {
        {"brandValue", &lines.Brand}, {"typeValue", &lines.Type}, {"speedValue", &lines.Speed}};
    for (const auto& [name, text] : values) {
        for (AboutControl& control : controls_) {
            if (std::strcmp(control.Name, name) != 0) continue;
            // The processor's brand is bytes of its own choosing: anything that is not text
            // shows as nothing rather than stopping the window.
            try {
                control.Text = Widen(*text);
            } catch (const std::invalid_argument&) {
                control.Text.clear();
            }
            FitToText(control);
        }
    }
}

const AboutControl* AboutControls::At(POINT at) const
{
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control)
        if (::PtInRect(&control->Box, at)) return &*control;
    return nullptr;
}

const AboutControl* AboutControls::Find(const char* name) const
{
    for (const AboutControl& control : controls_)
        if (std::strcmp(control.Name, name) == 0) return &control;
    return nullptr;
}

void AboutControls::Draw(Surface& surface, bool okDown) const
{
    FillPixels(surface, RECT{0, 0, surface.Width(), surface.Height()}, 0xFF000000u);
    for (const AboutControl& control : controls_) {
        switch (control.Kind) {
        case AboutControlKind::Picture:
            if (control.Picture == AboutPicture::TitleBand) {
                // The band is stretched to its control, row for row.
                StretchOpaque(AboutTitleBand(), surface.Pixels(), surface.Width(), control.Box.left, control.Box.top,
                              control.Box.right - control.Box.left, control.Box.bottom - control.Box.top);
            } else {
                // The emblem without its ground: pixels of its bottom-left colour are not drawn.
                const StraightPixels& emblem = AboutEmblem();
                const std::uint32_t key = emblem.Pixels[static_cast<std::size_t>(emblem.Height - 1) * emblem.Width];
                for (int y = 0; y < emblem.Height; ++y)
                    for (int x = 0; x < emblem.Width; ++x) {
                        const std::uint32_t pixel = emblem.Pixels[static_cast<std::size_t>(y) * emblem.Width + x];
                        if (pixel != key)
                            surface.Pixels()[static_cast<std::ptrdiff_t>(control.Box.top + y) * surface.Width() +
                                             control.Box.left + x] = pixel | 0xFF000000u;
                    }
            }
            break;
        case AboutControlKind::Outline: {
            // A one-pixel pen around the outermost ring of the box.
            const RECT& b = control.Box;
            const std::uint32_t pen = ToPixel(control.Colour);
            FillPixels(surface, RECT{b.left, b.top, b.right, b.top + 1}, pen);
            FillPixels(surface, RECT{b.left, b.bottom - 1, b.right, b.bottom}, pen);
            FillPixels(surface, RECT{b.left, b.top, b.left + 1, b.bottom}, pen);
            FillPixels(surface, RECT{b.right - 1, b.top, b.right, b.bottom}, pen);
            break;
        }
        case AboutControlKind::OkButton:
            // Pressed shows as a faint fill inside the outline.
            if (okDown) {
                const RECT inside{control.Box.left + 1, control.Box.top + 1, control.Box.right - 1,
                                  control.Box.bottom - 1};
                FillPixels(surface, inside, 0xFF181818u);
            }
            DrawTextIn(surface.Dc(), *control.TextFont, control.Colour, control.Box, DT_CENTER | DT_VCENTER,
                       control.Text);
            break;
        case AboutControlKind::Label:
        case AboutControlKind::Link:
            DrawTextAt(surface.Dc(), *control.TextFont, control.Colour, control.Box.left, control.Box.top,
                       control.Text);
            break;
        }
        ::GdiFlush();
    }
}

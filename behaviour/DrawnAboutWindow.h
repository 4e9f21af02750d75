#pragma once
// The About window's pixels, composed by the core from its look at a scale: the background, the
// bands and the emblem, the outline, OK (held or at rest) and every label and link in the
// toolkit's font. What changes later (a processor line, OK held) is composed again over the
// window pixels it touches and nothing else, so a front-end only shows the picture and tells
// where the pointer is; what a press means stays AboutBox's.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/AboutBox.h"
#include "behaviour/FrontEnd.h"
#include "compositor/Picture.h"
#include "look/AboutWindowLook.h"

class CommittedArtwork;

class DrawnAboutWindow {
public:
    // fonts and artwork must outlive this. The picture is composed at once.
    DrawnAboutWindow(const AboutWindowLook& look, TextFonts& fonts, CommittedArtwork& artwork);
    ~DrawnAboutWindow();

    // The look at another scale (the window moved to a monitor of another density): composed
    // again at its size, with the texts given since the window was made.
    void TakeLook(const AboutWindowLook& look);

    // The window's pixels, premultiplied and opaque, the look's client size.
    const Picture& Pixels() const { return picture_; }
    const AboutWindowLook& Look() const { return look_; }

    // The label at that index of the look's controls shows the text and takes its size. Each
    // returns the window pixels composed again (empty when nothing changed).
    PixelRect SetLabelText(std::size_t control, const std::string& text);
    PixelRect ShowOkPressed(bool pressed);
    bool OkShownPressed() const { return okPressed_; }

    // Where a control stands now, window pixels: a label or a link as large as its text.
    const PixelRect& Box(std::size_t control) const { return placed_.at(control).Box; }
    const std::string& Text(std::size_t control) const { return placed_.at(control).Text; }
    // The index of the control of that name; std::out_of_range names it when there is none.
    std::size_t IndexOf(std::string_view name) const;
    // The front-most control at a window pixel, as AboutBox counts them, or none for the bare
    // background.
    AboutControlAt ControlAt(int x, int y) const;
    // The pointer's shape over that control (ControlAt's answer), or at a window pixel.
    AboutCursor CursorOver(AboutControlAt control) const;
    AboutCursor CursorAt(int x, int y) const { return CursorOver(ControlAt(x, y)); }

private:
    struct Placed {
        PixelRect Box;
        std::string Text;
        TextFont* Font = nullptr;  // null for a control without text
    };

    TextFont* FontFor(const FontLook& font, Colour ink);
    void Place();
    void Measure(std::size_t control);
    void Compose(const PixelRect& area);
    void DrawControl(std::size_t control, Picture& part, const PixelRect& area);

    TextFonts& fonts_;
    CommittedArtwork& artwork_;
    AboutWindowLook look_;
    std::vector<std::pair<TextLook, std::unique_ptr<TextFont>>> madeFonts_;
    std::vector<Placed> placed_;  // one for each of the look's controls, in its order
    // The texts labels were given since the window was made, kept through a change of look.
    std::vector<std::pair<std::size_t, std::string>> givenTexts_;
    bool okPressed_ = false;
    Picture picture_;
};

// The colour as the compositor's pictures hold it, opaque.
std::uint32_t OpaquePixel(Colour colour);

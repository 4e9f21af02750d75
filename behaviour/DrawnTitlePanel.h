#pragma once
// The title panel along the bottom of the main window, composed by the core: the title band
// stretched over it, the product's name at the left and the whole processor's usage figure at the
// right, each in its label's box where the layout puts it, in its own face and ink at the
// layout's size. Each of the 101 figures is composed once per layout, so a new figure is one copy of its
// box: no text laid out, nothing allocated, once a second for as long as the gadget runs. A
// front-end only shows the panel's picture (or the figure's box of it) in the panel's area.
#include <array>
#include <memory>
#include <string>

#include "behaviour/FrontEnd.h"
#include "compositor/Picture.h"
#include "gauge/WindowGeometry.h"
#include "look/MainWindowLook.h"

class CommittedArtwork;

class DrawnTitlePanel {
public:
    // Laid out as the look has it until the first SetLayout. fonts and artwork must outlive this.
    DrawnTitlePanel(const MainWindowLook& look, double scale, TextFonts& fonts, CommittedArtwork& artwork);
    ~DrawnTitlePanel();

    // The look at another scale (the window moved to a monitor of another density).
    void TakeLook(const MainWindowLook& look, double scale);
    // The panel's size, the labels' corners and their font size as the layout has them; composed
    // again whole.
    void SetLayout(const WindowLayout& layout);
    // The figure, 0 to 100 (others are held to that range). The panel pixels composed again,
    // empty when the figure did not change.
    PixelRect ShowUsage(int percent);

    // The panel's pixels, premultiplied and opaque, the layout's panel size.
    const Picture& Pixels() const { return picture_; }
    // Where the panel stands in the window.
    const PixelRect& Area() const { return layout_.TitlePanel; }
    // The labels' boxes, panel pixels; the title's is empty while the layout hides it.
    PixelRect TitleBox() const;
    PixelRect UsageBox() const;
    const std::string& UsageText() const { return usage_; }

private:
    void MakeFonts();
    // The band and the labels over the area of target, which holds the panel's pixels from
    // (originLeft, originTop) on.
    void Compose(Picture& target, int originLeft, int originTop, const std::string& usage) const;

    TextFonts& fonts_;
    CommittedArtwork& artwork_;
    MainWindowLook look_;
    double scale_;
    WindowLayout layout_;
    std::string usage_;
    std::array<Picture, 101> figures_;
    // The percentage that shows, or -1 for the look's own text.
    int percent_ = -1;
    std::unique_ptr<TextFont> titleFont_;
    std::unique_ptr<TextFont> usageFont_;
    Picture picture_;
};

#pragma once
// What the About window shows, made from its look: each control keeps the look it was made from,
// its place in window pixels (a label's grows with its text) and the GDI font it draws with, draws
// itself on the window's surface and says what a press on it means.
#include <memory>
#include <string>
#include <vector>

#include "behaviour/AboutBox.h"
#include "look/AboutWindowLook.h"
#include "windows/DibSurface.h"
#include "windows/GdiText.h"

struct AboutControl {
    const AboutControlLook* Look;
    RECT Box;  // window pixels; labels take the size of their text
    std::wstring Text;
    const Font* TextFont = nullptr;
};

class AboutControls {
public:
    // The look, at scale, must outlive the controls.
    AboutControls(const AboutWindowLook& look, double scale);
    ~AboutControls();

    // The label at that index of the look's controls takes the text and its width.
    void SetText(std::size_t control, const std::string& text);

    // The front-most control under the point, or null for the bare background.
    const AboutControl* At(POINT at) const;
    // The same as the behaviour counts controls.
    AboutControlAt IndexAt(POINT at) const;
    const AboutControl* Find(const char* name) const;

    // Everything, back to front, onto a surface of the window's size; with okDown the button
    // shows pressed.
    void Draw(DibSurface& surface, bool okDown) const;

private:
    const Font* FontFor(const FontLook& font);
    void FitToText(AboutControl& control) const;

    const AboutWindowLook& look_;
    double scale_;
    std::vector<std::pair<FontLook, std::unique_ptr<Font>>> fonts_;
    std::vector<AboutControl> controls_;
    DibSurface measuring_;
};

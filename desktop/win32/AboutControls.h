#pragma once
// What the About window shows, control by control from the back of the stacking order to the
// front: the notice, the emblem, the three links, the title, the processor's captions and lines,
// the OK button in its outline, the title band and its caption. Each knows its place, draws
// itself on the window's surface and says what a press on it means.
#include <memory>
#include <string>
#include <vector>

#include "behaviour/AboutBox.h"
#include "desktop/win32/GdiText.h"
#include "desktop/win32/Surface.h"

inline constexpr int AboutClientWidth = 569;
inline constexpr int AboutClientHeight = 320;

enum class AboutControlKind {
    Label,        // keeps its presses: no drag starts on it
    Link,         // a press and release on it opens its page
    Picture,      // part of the background: drags the window
    OkButton,     // a press and release on it hides the window
    Outline,      // the OK button's frame
};

enum class AboutPicture { None, Emblem, TitleBand };

struct AboutControl {
    const char* Name;
    AboutControlKind Kind;
    RECT Box;                      // window pixels; labels take the size of their text
    std::wstring Text;
    const Font* TextFont = nullptr;
    COLORREF Colour = 0;
    AboutLink Link = AboutLink::Website;
    AboutPicture Picture = AboutPicture::None;
};

class AboutControls {
public:
    AboutControls();
    ~AboutControls();

    // The three value labels take the new lines and the width of their text.
    void SetProcessorLines(const ProcessorLines& lines);

    // The front-most control under the point, or null for the bare background.
    const AboutControl* At(POINT at) const;
    const AboutControl* Find(const char* name) const;

    // Everything, back to front, onto a surface of the window's size; with okDown the button
    // shows pressed.
    void Draw(Surface& surface, bool okDown) const;

private:
    AboutControl& Add(const char* name, AboutControlKind kind, int left, int top, const std::wstring& text,
                      const Font* font, COLORREF colour);
    void FitToText(AboutControl& control) const;

    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<AboutControl> controls_;
    Surface measuring_;
};

#pragma once
// The About window as it shows: its size and colour, and every control from the back of the
// stacking order to the front with its box, text, font and colour, the page a link opens and
// the line of processor facts a value label carries.
#include <string>
#include <string_view>
#include <vector>

#include "geometry/PixelRect.h"
#include "look/Look.h"

enum class AboutLink { Website, Terms, Contact };

enum class AboutControlKind {
    Label,     // keeps its presses: no drag starts on it
    Link,      // a press and release on it opens its page
    Picture,   // part of the background: drags the window
    Outline,   // a one-pixel pen around the edge of its box, the OK button's frame
    OkButton,  // a press and release on it hides the window; draws only its caption
};

enum class AboutPicture { None, Emblem, TitleBand };

// Which of the processor's lines a label shows once the window has measured them.
enum class ProcessorLineKind { None, Brand, Type, Speed };

struct AboutControlLook {
    std::string Name;  // the control's name, for the system's tools and for tests
    AboutControlKind Kind = AboutControlKind::Label;
    // Window pixels. Labels and links take the size of their text, so theirs gives only the
    // corner; a picture is stretched to fill its box.
    PixelRect Box;
    std::string Text;
    FontLook Font;
    Colour Ink;  // the text's colour, or the outline's pen
    AboutLink Link = AboutLink::Website;
    AboutPicture Picture = AboutPicture::None;
    // The picture's pixels of its bottom-left pixel's colour are not drawn.
    bool KeyOutGround = false;
    ProcessorLineKind Line = ProcessorLineKind::None;
    bool operator==(const AboutControlLook&) const = default;
};

struct AboutWindowLook {
    std::string Caption;  // the window's name for the system; it has no title bar
    int ClientWidth = 0;
    int ClientHeight = 0;
    Colour Background;
    // Inside the OK button's frame while it is held down; at rest the button draws only its caption.
    Colour PressedFill;
    FontLook WindowFont;                     // every control sets its own
    std::vector<AboutControlLook> Controls;  // back to front
    // The desktop scale the look was made for: pictures are drawn that much larger.
    double Scale = 1.0;

    // The control of that name; std::out_of_range names it when there is none.
    const AboutControlLook& Control(std::string_view name) const;
    bool operator==(const AboutWindowLook&) const = default;
};

AboutWindowLook DesignedAboutWindow();

// Where the OK button's pressed fill goes: inside the one-pixel frame the outline draws.
PixelRect OkPressedFill(const PixelRect& button);

// The top-left corner of a caption of that measured size centred in a control's box: exactly, for
// a toolkit that places text between pixels, and the whole pixel at or before it, for one that
// does not.
struct CaptionPlace {
    PointF Exact;
    int WholeLeft = 0;
    int WholeTop = 0;
    bool operator==(const CaptionPlace&) const = default;
};
CaptionPlace CentredCaption(const PixelRect& box, double width, double height);

// "Sorvane  1.20": the name, two spaces, the version.
std::string AboutTitleText();

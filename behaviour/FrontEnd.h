#pragma once
// Everything a front-end (Qt on X11, Win32, the next one) must provide, in one place. Each duty
// is a plain call that reports a fact or carries out an order; every decision is the core's.
//
// 1. The main window: Desktop (behaviour/Desktop.h). Its monitors and scale, the window's place,
//    size, opacity and stacking, the title panel's figure, the popup menu's marks and captions,
//    the frame timer, messages, the browser, the log and the program's end. Its GaugesOnScreen()
//    is the GaugePresenter it keeps (behaviour/GaugePresenter.h), made with the ports below.
// 2. The gauges' surface: GaugeSurface, below. Pixels for the board to draw into (or a PieceRoom,
//    compositor/GaugeCell.h, where the display keeps the pixels), the scale, a font for the
//    dial texts' look, a call on the next turn of the event loop, and the changed rectangles and
//    spans handed to the display.
// 3. The dial texts' font: DialTextFont, below. Measures and draws a number in the toolkit's
//    font; where the numbers go is DialTexts' (behaviour/DialTexts.h).
// 4. The committed pictures' files: ArtworkFiles, below. The bytes of a file the program carries
//    and a PNG decoder; the manifest, the sizes and when to draw instead are CommittedArtwork's
//    (behaviour/CommittedArtwork.h).
// 5. The About window: AboutWindowPort (behaviour/AboutBox.h). Its labels, OK's held look, its
//    place, the monitors and the pointer; it reports the pointer's presses, moves and releases
//    with the control under it, and shows the cursor AboutCursorOver names.
//
// And what the front-end calls in, as things happen: the Gadget (behaviour/Gadget.h) for the
// window's events (start, close requests, the frame timer, the mouse, keys, the menu, what the
// window can be seen as, a new scale), GaugePresenter when the loop comes round (ShowPending) or
// the gauges' pixels were lost or moved (Redraw, Changed), and AboutBox for the About window's
// events. Each window's look comes from LookAtScale
// (look/GadgetLook.h) at its scale; the front-end only turns its words into the toolkit's.
//
// Not the front-end's: the system's ports (SystemPorts, behaviour/SystemPorts.h: the processor's
// counters, the settings file through FilePort, the start entries, the program's path; the About
// window's ProcessorPort), which each platform's adapters in linux/ and windows/ provide.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compositor/ChangedRects.h"
#include "compositor/Picture.h"
#include "look/DialTextLook.h"
#include "resources/GaugeArtwork.h"

class GaugeBoard;
class DialTextFont;

// Where the gauges' pixels go, as GaugePresenter paces them.
class GaugeSurface {
public:
    virtual ~GaugeSurface() = default;

    // The gauges are being made: the area they are drawn in is made ready and the board given
    // its target (GaugeBoard::SetTarget), now or, as the area's size changes, later.
    virtual void PrepareGaugeArea(GaugeBoard& board) = 0;
    // Device pixels per designed pixel the gauges are drawn at.
    virtual double GaugeScale() = 0;
    // The dial texts' font as the look at that scale describes it.
    virtual std::unique_ptr<DialTextFont> DialTextFontFor(const DialTextLook& look) = 0;
    // GaugePresenter::ShowPending, called once control is back in the event loop.
    virtual void RunOnNextTurn() = 0;
    // The board drew what changed (rects, target pixels; board.Gauge(i).Drawn() lists each
    // gauge's spans unless board.DrewWholeTarget()). At a frame's end it goes to the screen at
    // once (rects may be empty when only something else of the window changed, see
    // GaugePresenter::AlsoChanged); outside a frame with the window's next paint. Never called
    // with nothing to show.
    virtual void ShowFrame(const GaugeBoard& board, const ChangedRects& rects) = 0;
    virtual void ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects) = 0;
};

// A text's box in the dial texts' font.
struct TextExtent {
    int Width = 0;
    int Height = 0;
};

// The dial texts' font (the look's family, size and weight, with its smoothing), as the toolkit
// measures and draws it.
class DialTextFont {
public:
    virtual ~DialTextFont() = default;
    virtual TextExtent Measure(std::string_view text) = 0;
    // The text in the look's ink with its box's top-left corner at (left, top), part pixels, over
    // what the part holds. The part is premultiplied and opaque, and stays opaque.
    virtual void Draw(Picture& part, int left, int top, std::string_view text) = 0;
};

// The files the program carries with it: the gauge pictures, the bands, the emblem and the
// manifest, by their plain names (letters, digits, '_' and '.').
class ArtworkFiles {
public:
    virtual ~ArtworkFiles() = default;
    // Throws std::runtime_error naming the file when the program holds none of that name.
    virtual std::vector<std::uint8_t> Read(const std::string& name) = 0;
    // Straight alpha, 0xAARRGGBB. Throws std::runtime_error when the bytes are not a picture.
    virtual StraightPicture DecodePng(std::span<const std::uint8_t> bytes) = 0;
};

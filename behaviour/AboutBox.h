#pragma once
// Everything the About window decides: what its three processor lines say and which label shows
// each, where it goes when it first appears, that showing it again while it is up only brings it
// forward, which presses drag it and how it follows the mouse, what counts as a click on a link
// or on OK, when OK shows pressed, which page each link opens, and that OK or a close request
// only hides it. The window itself is reached through AboutWindowPort: it reports where the
// pointer is and which control lies under it, and carries out what it is told, so the same rules
// serve any toolkit and can be checked against a fake window.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/SitePages.h"
#include "geometry/Monitors.h"
#include "interaction/Dragging.h"
#include "look/AboutWindowLook.h"

class ProcessorPort;

// The three processor lines, in the order the window shows them.
struct ProcessorLines {
    std::string Brand;
    std::string Type;
    std::string Speed;
};

// What AboutBox needs from the window on screen and from the desktop around it. Positions and
// sizes are device pixels on the virtual desktop, whose origin is the primary monitor's top-left.
class AboutWindowPort : public PageLauncher {
public:
    virtual ~AboutWindowPort() = default;

    // The label at that index of the look's controls shows the text and takes its width.
    virtual void SetLabelText(std::size_t control, const std::string& text) = 0;
    // The OK button shows held down (its fill inside the frame) or at rest.
    virtual void ShowOkPressed(bool pressed) = 0;

    virtual bool IsShown() const = 0;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    // Brings the window in front of the others without changing anything on it.
    virtual void RaiseWindow() = 0;

    // The window's left, top, width and height.
    virtual PixelRect Frame() const = 0;
    virtual void MoveTo(WindowPosition position) = 0;
    // The desktop's monitors and where the pointer is on it, from which AboutBox picks the
    // monitor the window opens on.
    virtual MonitorSet Monitors() const = 0;
    virtual WindowPosition Pointer() const = 0;

    // A message the user can read and copy from; the program goes on at once.
    virtual void ShowError(const std::string& text) = 0;
};

enum class AboutKey { Escape, Return, Other };

// A control of the window, as an index into its look's controls (which keep the same order at
// every scale), or none for the bare background.
using AboutControlAt = std::optional<std::size_t>;

// The first press of a click, or the second one of a double click.
enum class AboutPress { Single, Double };

// The processor line a label shows, or none for a label that shows no line.
std::optional<std::string> ProcessorLineText(const ProcessorLines& lines, ProcessorLineKind kind);

// The monitor the window opens on: the one the user is at (the pointer's), else the primary, else
// (no monitor known) a desktop with no size at the origin, so the window goes to its corner.
PixelRect AboutOpeningMonitor(const MonitorSet& monitors, WindowPosition pointer);

// The pointer's shape over a control of the window, or over its bare background (none): a hand
// over a link, which a click opens, the arrow everywhere else.
enum class AboutCursor { Arrow, Hand };
AboutCursor AboutCursorOver(std::optional<AboutControlKind> control);

// The page of the maker's site behind a link: empty for the site's front page, else "/...".
std::string_view AboutLinkPage(AboutLink link);

// Centred on the desktop, but never left of or above the desktop's own corner when the desktop is
// smaller than the window. Halves are cut towards zero.
WindowPosition AboutCentredPosition(const PixelRect& desktop, std::int32_t windowWidth, std::int32_t windowHeight);

class AboutBox {
public:
    // Both ports must outlive the box. Nothing is asked of either until the first call below.
    // The controls are those the window is made from, back to front.
    AboutBox(AboutWindowPort& window, ProcessorPort& processor, const std::vector<AboutControlLook>& controls);

    // A hidden window is measured and filled first, so it never appears with old or design-time
    // lines; the measuring takes about half a second. It is centred at its first showing only and
    // afterwards comes back where it was left. A window already up is only raised: its lines are
    // not measured again.
    void Show();
    // OK and a close request both hide the window; it keeps its place for the next showing.
    void OkClicked();
    void CloseRequested();
    // Any other hiding. A drag cannot outlive the window: its release would never arrive.
    void Hide();

    void LinkClicked(AboutLink link);
    // Escape and Return close the window as OK does.
    void KeyPressed(AboutKey key);

    // Every press, move and release anywhere on the window, with the point in window pixels
    // taken against where the window is now (not where it was when the event left: while it
    // moves the two differ, and the difference would make a drag shake), and the front-most
    // control under it. While a button is held the window keeps reporting, wherever the pointer
    // goes. A left press on the background or a picture starts a drag, which any button's release
    // ends; a left press and release on the same link or OK is a click. The second press of a
    // double click drags as a press does, but clicks nothing: a double click opens a page once.
    void PointerPressed(MouseButton button, AboutPress press, AboutControlAt control, std::int32_t x, std::int32_t y);
    void PointerMoved(AboutControlAt control, std::int32_t x, std::int32_t y);
    void PointerReleased(MouseButton button, AboutControlAt control);
    // The mouse was taken away mid-press: no release will come.
    void PointerLost();

    bool Dragging() const { return dragging_; }
    bool OkShownPressed() const { return okShownPressed_; }

private:
    bool Drags(AboutControlAt control) const;
    bool Is(AboutControlAt control, AboutControlKind kind) const;
    void ShowOkPressed(bool pressed);
    void DropPress();

    AboutWindowPort& window_;
    ProcessorPort& processor_;
    std::vector<AboutControlLook> controls_;

    bool placed_ = false;
    bool dragging_ = false;
    // The grabbed point, in window pixels. It is not updated while the window moves, so the
    // pointer stays on the spot it took hold of.
    std::int32_t grabX_ = 0;
    std::int32_t grabY_ = 0;
    // The link or OK the left button went down on, until it comes up.
    AboutControlAt pressed_;
    bool okShownPressed_ = false;
};

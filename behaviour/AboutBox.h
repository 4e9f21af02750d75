#pragma once
// Everything the About window decides: what its three processor lines say, where it goes when it
// first appears, that showing it again while it is up only brings it forward, how it follows the
// mouse, which page each link opens, and that OK or a close request only hides it.
// The window itself is reached through AboutWindowPort, so the same rules serve any toolkit and
// can be checked against a fake window.
#include <cstdint>
#include <string>
#include <string_view>

#include "behaviour/SitePages.h"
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

    // Each value label takes the width of its new text.
    virtual void SetProcessorLines(const ProcessorLines& lines) = 0;

    virtual bool IsShown() const = 0;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    // Brings the window in front of the others without changing anything on it.
    virtual void RaiseWindow() = 0;

    // The window's left, top, width and height.
    virtual PixelRect Frame() const = 0;
    virtual void MoveTo(WindowPosition position) = 0;
    // The monitor the window opens on: the one the user is at (the pointer's), else the primary.
    virtual PixelRect OpeningMonitor() const = 0;

    // A message the user can read and copy from; the program goes on at once.
    virtual void ShowError(const std::string& text) = 0;
};

enum class AboutKey { Escape, Return, Other };

// The page of the maker's site behind a link: empty for the site's front page, else "/...".
std::string_view AboutLinkPage(AboutLink link);

// Centred on the desktop, but never left of or above the desktop's own corner when the desktop is
// smaller than the window. Halves are cut towards zero.
WindowPosition AboutCentredPosition(const PixelRect& desktop, std::int32_t windowWidth,
                                    std::int32_t windowHeight);

class AboutBox {
public:
    // Both ports must outlive the box. Nothing is asked of either until the first call below.
    AboutBox(AboutWindowPort& window, ProcessorPort& processor);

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

    // Presses, moves and releases on the window's background and pictures, with x and y in the
    // coordinates of the control that was pressed, taken against where the window is now.
    // Only the left button starts a drag; any button's release ends it.
    void MousePressed(MouseButton button, std::int32_t x, std::int32_t y);
    void MouseMoved(std::int32_t x, std::int32_t y);
    void MouseReleased(MouseButton button);

    bool Dragging() const { return dragging_; }

private:
    AboutWindowPort& window_;
    ProcessorPort& processor_;

    bool placed_ = false;
    bool dragging_ = false;
    // The grabbed point, in the pressed control's coordinates. It is not updated while the window
    // moves, so the pointer stays on the spot it took hold of.
    std::int32_t grabX_ = 0;
    std::int32_t grabY_ = 0;
};

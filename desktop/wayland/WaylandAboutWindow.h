#pragma once
// The About window as a native Wayland client: a layer surface of its own in the overlay layer,
// above the gadget whichever layer that is in, showing the picture the core composes
// (behaviour/DrawnAboutWindow.h) at the scale of the output it is on. AboutBox decides everything:
// it opens centred on the gadget's output, a drag moves it, OK, Escape and Return hide it, its
// links open the browser, the pointer is a hand over them and the arrow elsewhere.
//
// It is a layer surface rather than a Qt window because only a layer surface can be put on a
// given output at an exact place; it is also drawn as every other window of the gadget is. Its
// place is anchored at its output's top-left corner and set by margins, logical pixels; AboutBox
// sees it, as the main window's core does, in logical pixels times its output's scale.
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "behaviour/AboutBox.h"
#include "behaviour/DrawnAboutWindow.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/QtTextFont.h"
#include "desktop/wayland/AboutInput.h"
#include "desktop/wayland/PacedSurface.h"
#include "linux/wayland/PointerCursors.h"

class ProcessorPort;
class WaylandConnection;
class WaylandOutput;
class WaylandSeat;

class WaylandAboutWindow final : public QObject, private AboutWindowPort, private AboutInputWindow {
public:
    // gadgetOutput tells the output the gadget is on now (null when it is on none). The
    // connection, the seat and the processor must outlive the window; the browser, the desktop's
    // handler and the error report are the services'.
    WaylandAboutWindow(WaylandConnection& connection, WaylandSeat& seat, ProcessorPort& processor,
        MainWindowServices services, std::function<const WaylandOutput*()> gadgetOutput);
    ~WaylandAboutWindow() override;

    // The About command: shown from hidden, or left as it is when up.
    void Show();
    AboutBox& Behaviour() { return box_; }
    const DrawnAboutWindow& Drawing() const { return drawing_; }
    bool Shown() const { return surface_ != nullptr; }
    const WaylandOutput* ShownOn() const { return output_; }
    // The place, logical pixels.
    int PlaceLeft() const { return placeLeft_; }
    int PlaceTop() const { return placeTop_; }

private:
    void TakeScale(double scale);
    void ShowChanged(const PixelRect& area);
    // The output the window opens on at a showing from hidden: the gadget's the first time, then
    // the one holding its kept place.
    const WaylandOutput* OpeningOutput();
    void OutputsChanged();

    // AboutWindowPort
    void SetLabelText(std::size_t control, const std::string& text) override;
    void ShowOkPressed(bool pressed) override;
    bool IsShown() const override { return Shown(); }
    void ShowWindow() override;
    void HideWindow() override;
    void RaiseWindow() override;
    PixelRect Frame() const override;
    void MoveTo(WindowPosition position) override;
    MonitorSet Monitors() const override;
    WindowPosition Pointer() const override;
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
    void ShowError(const std::string& text) override;

    // AboutInputWindow
    wl_surface* InputSurface() override;
    double InputScale() override { return scale_; }
    PixelRect InputFrame() override { return Frame(); }
    AboutControlAt ControlAt(int x, int y) override { return drawing_.ControlAt(x, y); }
    AboutCursor CursorOver(AboutControlAt control) override { return drawing_.CursorOver(control); }
    void ShowCursor(AboutCursor cursor, std::uint32_t serial) override;

    WaylandConnection& connection_;
    WaylandSeat& seat_;
    MainWindowServices services_;
    std::function<const WaylandOutput*()> gadgetOutput_;
    double scale_ = 1.0;
    QtTextFonts fonts_;
    DrawnAboutWindow drawing_;
    AboutBox box_;
    AboutInput input_;
    PointerCursors cursors_;
    const WaylandOutput* output_ = nullptr;
    std::unique_ptr<PacedSurface> surface_;
    int outputsWatch_ = 0;
    bool placed_ = false;
    int placeLeft_ = 0;  // logical pixels
    int placeTop_ = 0;
};

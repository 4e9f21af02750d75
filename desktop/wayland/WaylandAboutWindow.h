#pragma once
// The About window on the native Wayland path: a layer surface of its own in the overlay layer of
// the gadget's output (so above the gadget, whichever layer that is in), showing the picture the
// core composes (behaviour/DrawnAboutWindow.h) at that output's scale. What it shows and does is
// AboutBox's: it opens centred on the gadget's output, a drag moves it, OK, Escape and Return
// hide it, its links open the browser; the seat's events on its surface reach AboutBox through
// AboutInput, and the pointer is a hand over the links and the arrow elsewhere.
//
// A layer surface rather than a Qt window: only a layer surface can be put on a given output at
// an exact place, and it is drawn as every other window of the gadget is. Its pixel space is the
// main window's: logical pixels times the scale of the output it opens on; its place is kept
// logical, anchored at its output's top-left corner by margins.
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

class LayerSurface;
class ProcessorPort;
class WaylandConnection;
class WaylandOutput;
class WaylandSeat;

class WaylandAboutWindow final : public QObject, private AboutWindowPort, private AboutInputWindow {
public:
    // gadgetOutput tells the output the gadget is on now (null when none); the window first opens
    // centred there. The connection and the seat must outlive the window; the browser, the
    // desktop's handler and the error report are the services'.
    WaylandAboutWindow(WaylandConnection& connection, WaylandSeat& seat, MainWindowServices services,
        std::function<const WaylandOutput*()> gadgetOutput);
    ~WaylandAboutWindow() override;

    // The About command: measured, placed and shown, or left as it is when up, as AboutBox decides.
    void Show();
    AboutBox& Behaviour() { return box_; }
    const DrawnAboutWindow& Drawing() const { return drawing_; }
    // What the seat tells of the window's surface goes through this.
    SeatListener& Input() { return input_; }
    // Null while the window is hidden.
    LayerSurface* Surface() const { return surface_ ? &surface_->Surface() : nullptr; }
    // The output it is shown on (the last one while hidden), its scale (device pixels per logical
    // pixel) and its place there (logical pixels).
    const WaylandOutput* ShownOn() const { return output_; }
    double Scale() const { return scale_; }
    int PlaceLeft() const { return placeLeft_; }
    int PlaceTop() const { return placeTop_; }

private:
    void TakeScale(double scale);
    void ShowChanged(const PixelRect& area);
    // The output the window opens on at a showing from hidden: the gadget's the first time, then
    // the one holding the place it was left at.
    const WaylandOutput* OpeningOutput();
    void OutputsChanged();

    // AboutWindowPort
    void SetLabelText(std::size_t control, const std::string& text) override;
    void ShowOkPressed(bool pressed) override;
    bool IsShown() const override { return surface_ != nullptr; }
    void ShowWindow() override;
    void HideWindow() override;
    void RaiseWindow() override {}  // its layer keeps it above
    PixelRect Frame() const override;
    void MoveTo(WindowPosition position) override;
    MonitorSet Monitors() const override;
    WindowPosition Pointer() const override;
    bool StartBrowser(const std::string& address) override { return services_.StartBrowser(address); }
    bool OpenWithDesktop(const std::string& address) override { return services_.OpenWithDesktop(address); }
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
    std::unique_ptr<ProcessorPort> processor_;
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

#pragma once
// The About window on the native Wayland path: a layer surface of its own in the overlay layer of
// the gadget's output (so above the gadget, whichever layer that is in), showing the picture the
// core composes (behaviour/DrawnAboutWindow.h) at that output's scale. What it shows and does is
// AboutBox's; the seat's part hands it the pointer and the keys over its surface.
//
// Its pixel space is the main window's: logical pixels times the scale of the output it opens on;
// its place is kept logical.
#include <QObject>

#include <functional>
#include <memory>

#include "behaviour/AboutBox.h"
#include "behaviour/DrawnAboutWindow.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/QtTextFont.h"
#include "desktop/wayland/PacedSurface.h"

class LayerSurface;
class ProcessorPort;
class WaylandConnection;
class WaylandOutput;

class WaylandAboutWindow final : public QObject, private AboutWindowPort {
public:
    // gadgetOutput tells the output the gadget is on now (null when none); the window opens
    // centred there. The connection must outlive the window.
    WaylandAboutWindow(
        WaylandConnection& connection, MainWindowServices services, std::function<const WaylandOutput*()> gadgetOutput);
    ~WaylandAboutWindow() override;

    // The About command: measured, placed and shown, or only raised, as AboutBox decides.
    void Show();
    const AboutBox& Behaviour() const { return box_; }
    const DrawnAboutWindow& Drawing() const { return drawing_; }
    // Null while the window is hidden.
    LayerSurface* Surface() const { return surface_ ? &surface_->Surface() : nullptr; }
    // The window's scale: device pixels per logical pixel.
    double Scale() const { return scale_; }

    // What the seat's part tells of its surface; x and y are surface coordinates (logical).
    void PointerPressed(MouseButton button, AboutPress press, double x, double y);
    void PointerMoved(double x, double y);
    void PointerReleased(MouseButton button, double x, double y);
    void PointerLost() { box_.PointerLost(); }
    void KeyPressed(AboutKey key) { box_.KeyPressed(key); }
    // The pointer's shape at a surface point.
    AboutCursor CursorAt(double x, double y) const;

private:
    AboutControlAt ControlAt(double x, double y, int& windowX, int& windowY) const;
    // The look at the scale of the gadget's output, which the gadget may have changed since.
    void TakeOutputScale();
    void ShowChanged(const PixelRect& area);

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

    WaylandConnection& connection_;
    MainWindowServices services_;
    std::function<const WaylandOutput*()> gadgetOutput_;
    double scale_ = 1.0;
    std::unique_ptr<ProcessorPort> processor_;
    QtTextFonts fonts_;
    DrawnAboutWindow drawing_;
    AboutBox box_;
    std::unique_ptr<PacedSurface> surface_;
    int placeLeft_ = 0;  // logical pixels
    int placeTop_ = 0;
};

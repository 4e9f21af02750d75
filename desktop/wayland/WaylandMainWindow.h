#pragma once
// The gadget's main window as a native Wayland client: a layer surface on the output that holds
// it, every pixel drawn by the gadget (background, gauges, title panel) and handed to the
// compositor in shared-memory buffers, only what changed damaged, paced by frame callbacks. It
// decides nothing: the Gadget's requests of the Desktop become surface calls here.
//
// Its pixel space is the core's: the desktop's logical coordinates times the scale of the output
// that holds the window. The place itself is kept logical, as the settings file keeps it.
#include <QObject>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "behaviour/Desktop.h"
#include "behaviour/DrawnTitlePanel.h"
#include "behaviour/Gadget.h"
#include "behaviour/GaugePresenter.h"
#include "behaviour/SystemPorts.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/QtTextFont.h"
#include "desktop/wayland/MainWindowInput.h"
#include "desktop/wayland/PacedSurface.h"
#include "desktop/wayland/WindowPixels.h"
#include "linux/wayland/LayerSurface.h"
#include "look/GadgetLook.h"

class MenuPopups;
class QTimer;
class WaylandAboutWindow;
class WaylandConnection;
class WaylandOutput;

class WaylandMainWindow final : public QObject, private Desktop, private GaugeSurface, private InputWindow {
public:
    // ports' settings storage is kept behind the logical place's conversion. The connection must
    // outlive the window and have at least one output.
    WaylandMainWindow(WaylandConnection& connection, SystemPorts ports, MainWindowServices services);
    ~WaylandMainWindow() override;

    StartOutcome Start() { return gadget_->Start(); }
    void RequestClose(CloseReason reason) { gadget_->CloseRequested(reason); }
    void AnotherCopyStarted() { gadget_->AnotherCopyStarted(); }

    Gadget& Behaviour() { return *gadget_; }
    // The About command shows it; none: the command only says so in the log.
    void SetAboutWindow(WaylandAboutWindow* about) { about_ = about; }
    // What the input's part works with: the surface (null while there is none), the scale of the
    // core's pixels, and whether the program still takes input.
    LayerSurface* Surface() const { return surface_ ? &surface_->Surface() : nullptr; }
    double CurrentScale() const { return scale_; }
    bool TakesInput() const { return !inputStopped_; }
    // Whether the window's surface takes the keyboard when clicked (a popup open, a drag that
    // listens for Ctrl and Shift); never by default. Kept for every surface the window gets.
    void SetKeyboardOnDemand(bool onDemand);
    // While a drag goes on the window stays on its output whatever its place; released, it goes
    // to the output holding most of it (a new surface there, laid out at that output's scale).
    void HoldOutput(bool held) override;
    // The window's place, logical pixels, and the output it is shown on.
    int PlaceLeft() const { return placeLeft_; }
    int PlaceTop() const { return placeTop_; }
    const WaylandOutput* ShownOn() const { return output_; }
    // The menu as the gadget marks and names it.
    bool MenuMark(MenuItem item) const { return marks_[static_cast<std::size_t>(IndexOf(item))]; }
    const std::string& MenuCaptionOf(MenuItem item) const { return captions_[static_cast<std::size_t>(IndexOf(item))]; }
    // The seat the window's input listens to (the pointer, the keyboard), for its popups too.
    WaylandSeat& Seat() { return *seat_; }
    // Buffers handed to the compositor so far, on the present surface.
    long long FramesShown() const { return surface_ ? surface_->FramesShown() : 0; }

private:
    // The look and the panel at another scale.
    void TakeScale(double scale);
    void ShowDesignedLayout();
    // The whole window from its pixels: background, gauges' area and panel.
    void LayOutPixels(int width, int height, int gridHeight);
    void Damage(const PixelRect& area);
    void EnsureSurface();
    void SurfaceClosed();
    void OutputsChanged();
    // The output holding most of the window at its place; moves there when it is another.
    void FollowPlace();
    void MoveToOutput(const WaylandOutput& output);
    bool StillThere(const WaylandOutput* output) const;
    // The gadget lays the window out anew (a new scale, a new output) once the loop comes round.
    void RelayOutSoon();
    void ReportSight();

    // Desktop
    MonitorSet Monitors() override;
    double Scale() override { return scale_; }
    PixelRect WindowRect() override;
    void ApplyLayout(const WindowLayout& layout) override;
    void MoveWindow(int left, int top) override;
    void ShowWindow() override;
    void MinimizeWindow() override;
    void RestoreWindow() override;
    void SetOpacity(std::uint8_t alpha) override;
    void SetStayOnTop(bool onTop) override;
    void BringToForeground() override;
    void ShowUsageFigure(int percent) override;
    void StopInput() override;
    void SetMenuMark(MenuItem item, bool marked) override;
    void SetMenuCaption(MenuItem item, const std::string& caption) override;
    GaugeDisplay& GaugesOnScreen() override { return gauges_; }
    void StartFrameTimer(int intervalMs) override;
    void StopFrameTimer() override;
    void Beep() override;
    void ShowErrorReport(const std::string& text) override;
    void ShowErrorDialog(const std::string& text) override;
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
    void ShowAboutWindow() override;
    void Pause(int milliseconds) override;
    void ReportToLog(const std::string& text) override;
    void Quit(int exitStatus) override;
    void EndNow(int exitStatus) override;

    // InputWindow (WaylandMainWindowInput.cpp)
    void StartInput();
    wl_surface* InputSurface() override;
    bool IsBareBackground(int x, int y) override;
    void WantKeyboard(bool wanted) override;
    bool KeyboardOnDemand() const { return keyboardOnDemand_ || keyboardWanted_; }
    // The popup menu (WaylandMainWindowMenu.cpp)
    void StartMenu();
    void OpenMenuAt(PointF at, std::uint32_t serial) override;
    // The surface goes, the menu's popups before it.
    void DropSurface();

    // GaugeSurface
    void PrepareGaugeArea(GaugeBoard& board) override;
    double GaugeScale() override { return scale_; }
    std::unique_ptr<TextFont> DialTextFontFor(const DialTextLook& look) override;
    void RunOnNextTurn() override;
    void ShowFrame(const GaugeBoard& board, const ChangedRects& rects) override;
    void ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects) override;

    WaylandConnection& connection_;
    MainWindowServices services_;
    const WaylandOutput* output_ = nullptr;
    double scale_ = 1.0;
    GadgetLook look_;
    GaugePresenter gauges_;
    QtTextFonts fonts_;
    DrawnTitlePanel panel_;
    std::unique_ptr<Gadget> gadget_;
    std::unique_ptr<WaylandSeat> seat_;
    std::unique_ptr<MainWindowInput> input_;
    int seatWatch_ = 0;
    std::unique_ptr<MenuPopups> menu_;
    // The input wants the keyboard on demand (the pointer on the window, a drag): every surface the
    // window shows on asks for it while the input or SetKeyboardOnDemand wants it.
    bool keyboardWanted_ = false;
    WaylandAboutWindow* about_ = nullptr;

    WindowPixels pixels_;
    int gridHeight_ = 0;  // the window's rows above the title panel
    bool laidOut_ = false;
    std::unique_ptr<PacedSurface> surface_;
    int outputsWatch_ = 0;
    bool relayOutQueued_ = false;

    int placeLeft_ = 0;  // logical pixels
    int placeTop_ = 0;
    bool holdOutput_ = false;
    bool shown_ = false;
    bool minimised_ = false;
    bool onTop_ = true;
    std::uint8_t opacity_ = 255;
    bool inputStopped_ = false;
    bool keyboardOnDemand_ = false;

    QTimer* frameTimer_ = nullptr;
    bool inFrameTimer_ = false;
    std::array<bool, MenuItemCount> marks_{};
    std::array<std::string, MenuItemCount> captions_{};
};

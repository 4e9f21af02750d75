#pragma once
// The gadget's main window on Win32: a borderless black window with a taskbar button, its gauges
// drawn by the compositor into the window's own pixels, the title panel along the bottom and the
// popup menu. It decides nothing: messages go to the Gadget, and the Gadget's requests of the
// Desktop become Win32 calls here.
#include <memory>
#include <optional>
#include <string>

#include "behaviour/Desktop.h"
#include "behaviour/Gadget.h"
#include "behaviour/GaugePresenter.h"
#include "behaviour/SystemPorts.h"
#include "desktop/win32/ErrorReports.h"
#include "desktop/win32/PopupMenu.h"
#include "desktop/win32/ScreenLook.h"
#include "desktop/win32/TitlePanel.h"
#include "windows/DibSurface.h"
#include "windows/ScreenWatch.h"
#include "windows/Win32.h"

class AboutWindow;

class MainWindow : private Desktop, private GaugeSurface {
public:
    static constexpr const wchar_t* ClassName = L"SorvaneGauges";
    // Sent by a second launch of the program: this copy comes forward.
    static constexpr UINT ComeForwardMessage = WM_APP + 3;

    // Built as the look at its own monitor's scale describes the window before any layout.
    MainWindow(HINSTANCE instance, SystemPorts ports);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    StartOutcome Start() { return gadget_->Start(); }
    void SetAboutWindow(AboutWindow* about) { about_ = about; }
    HWND Handle() const { return window_; }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static constexpr UINT_PTR FrameTimerId = 1;
    static constexpr UINT RenderMessage = WM_APP + 2;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The window as the look describes it before the gadget lays it out: black, with the title
    // panel at the bottom.
    void ShowDesignedLayout();
    // The window went to a monitor of another density: the look and everything drawn from it are
    // made again at the new scale, and the window goes where the system suggests.
    void ScaleChanged(double scale, const RECT& suggested);
    void Paint();
    void RepaintPanel();
    // Copies the spans the board last drew to dc; false when they are not the whole change.
    bool CopyChangedSpans(const GaugeBoard& board, HDC dc);

    // input (MainWindowInput.cpp)
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Tells the gadget whether the window can be seen (shown, not minimised, the session unlocked
    // and the display on), when that changed.
    void ReportVisibility();
    void OpenMenu(LPARAM at);
    bool IsBareBackground(POINT at) const;

    // Desktop
    MonitorSet Monitors() override;
    double Scale() override { return scale_; }
    PixelRect WindowRect() override;
    void ApplyLayout(const WindowLayout& layout) override;
    void MoveWindow(int left, int top) override;
    void ShowWindow() override;
    void MinimizeWindow() override;
    void SetOpacity(std::uint8_t alpha) override;
    void SetStayOnTop(bool onTop) override;
    void BringToForeground() override;
    void ShowUsageFigure(int percent) override;
    void StopInput() override;
    void SetMenuMark(MenuItem item, bool marked) override;
    void SetMenuCaption(MenuItem item, const std::string& caption) override;
    GaugeDisplay& GaugesOnScreen() override { return gauges_; }
    // the gauges' surface and the frame timer (MainWindowGauges.cpp)
    void PrepareGaugeArea(GaugeBoard& board) override;
    double GaugeScale() override { return scale_; }
    std::unique_ptr<DialTextFont> DialTextFontFor(const DialTextLook& look) override;
    void RunOnNextTurn() override;
    void ShowFrame(const GaugeBoard& board, const ChangedRects& rects) override;
    void ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects) override;
    void StartFrameTimer(int intervalMs) override;
    void StopFrameTimer() override;
    // the rest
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
    void RestoreWindow() override;

    HWND window_ = nullptr;
    double scale_ = 1.0;    // the window's, as its monitor has it
    GadgetLook look_;       // at scale_; the title panel keeps a reference to its main window's
    bool laidOut_ = false;  // the gadget has laid the window out
    DibSurface surface_;
    GaugePresenter gauges_;
    // A frame's changed spans, for one copy to the screen: room for every moving needle's.
    SpanRegion changedSpans_{8 * 1024};
    TitlePanel panel_;
    PopupMenu menu_;
    ErrorReports reports_;
    AboutWindow* about_ = nullptr;
    std::unique_ptr<Gadget> gadget_;
    ScreenWatch screen_;             // the session's lock and the display's state
    int gridHeight_ = 0;             // the window's pixels above the title panel
    bool panelPending_ = false;      // a figure drawn on the panel in a frame, for the frame's end to show
    bool leftHeld_ = false;          // the left button went down on this window and is not yet up
    std::optional<int> quitStatus_;  // the status the gadget asked to end with
};

// Registers the window class once per process.
void RegisterMainWindowClass(HINSTANCE instance);

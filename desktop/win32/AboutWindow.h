#pragma once
// The About window on Win32: a borderless window above ordinary windows that shows the picture the
// core composes (behaviour/DrawnAboutWindow.h) and passes messages on; what it shows and does is
// decided by AboutBox.
#include <memory>
#include <string>

#include "behaviour/AboutBox.h"
#include "behaviour/DrawnAboutWindow.h"
#include "desktop/win32/GdiTextFont.h"
#include "desktop/win32/ScreenLook.h"
#include "windows/DibSurface.h"
#include "windows/Win32.h"

class AboutWindow : private AboutWindowPort {
public:
    static constexpr const wchar_t* ClassName = L"SorvaneAbout";

    // The window and its controls as the look at its own monitor's scale describes them.
    explicit AboutWindow(HINSTANCE instance);
    ~AboutWindow() override;
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // The About command: measured, placed and shown, or only raised when already up.
    void Show() { box_.Show(); }
    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Press(MouseButton button, AboutPress press);
    void ReleaseAt(MouseButton button);
    // The picture's pixels in area copied to the window's surface and painted.
    void ShowPicture(const PixelRect& area);
    // The look at a scale, the window sized to it.
    void TakeScale(double scale);

    // AboutWindowPort
    void SetLabelText(std::size_t control, const std::string& text) override;
    void ShowOkPressed(bool pressed) override;
    bool IsShown() const override;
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

    HWND window_ = nullptr;
    std::unique_ptr<ProcessorPort> processor_;
    GdiTextFonts fonts_;
    DrawnAboutWindow drawing_;
    AboutBox box_;
    double scale_ = 0.0;  // the window's, as its monitor has it
    DibSurface surface_;
    bool leftHeld_ = false;
};

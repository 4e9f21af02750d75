#pragma once
// The About window on Win32: title, notice, the processor's three lines, the maker's three pages
// and OK, on a borderless black window above ordinary windows. It only draws and passes messages
// on; what it shows and does is decided by AboutBox.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/AboutBox.h"
#include "desktop/win32/AboutControls.h"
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
    void Redraw();
    // The look and the controls made from it at a scale, the window sized to them.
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
    AboutBox box_;
    double scale_ = 0.0;  // the window's, as its monitor has it
    AboutWindowLook look_;
    std::unique_ptr<AboutControls> controls_;  // made from look_
    // The texts labels were given since the window was made, for controls made again at a new scale.
    std::vector<std::pair<std::size_t, std::string>> givenTexts_;
    DibSurface surface_;
    bool okPressed_ = false;
    bool leftHeld_ = false;
};

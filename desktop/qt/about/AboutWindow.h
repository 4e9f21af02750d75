#pragma once
// The About window on screen: a borderless window above ordinary windows that shows the picture
// the core composes (behaviour/DrawnAboutWindow.h) and passes events on; what it shows and does
// is decided by AboutBox.
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

#include "behaviour/AboutBox.h"
#include "behaviour/DrawnAboutWindow.h"
#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/QtTextFont.h"

class QCloseEvent;
class QMouseEvent;
class PageLauncher;
class ProcessorPort;

// What the window needs from outside. Anything left empty is the real thing: the running
// processor, the browser (then the desktop's handler), the desktop's monitors and the pointer.
// Given ports must outlive the window.
struct AboutServices {
    ProcessorPort* Processor = nullptr;
    PageLauncher* Launcher = nullptr;
    std::function<MonitorSet()> Monitors;
    std::function<QPoint()> Pointer;
};

class AboutWindow : public QWidget, private AboutWindowPort {
    Q_OBJECT
public:
    // The window as the look describes it.
    explicit AboutWindow(
        AboutServices services = {}, QWidget* parent = nullptr, const AboutWindowLook& look = ScreenLook().AboutWindow);
    ~AboutWindow() override;

    // Every show and hide, from the program or from Qt itself, goes through the behaviour, so a
    // plain show() measures, places and raises as the About command expects.
    void setVisible(bool visible) override;

    const AboutBox& Behaviour() const { return box_; }
    // What the window shows: its pixels, and where each control stands with which text.
    const DrawnAboutWindow& Drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ForwardMouse(const QMouseEvent* event);
    void DescribeTexts();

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

    AboutServices services_;
    std::unique_ptr<ProcessorPort> ownProcessor_;
    std::unique_ptr<PageLauncher> ownLauncher_;
    QtTextFonts fonts_;
    DrawnAboutWindow drawing_;
    AboutBox box_;
};

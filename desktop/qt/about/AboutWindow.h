#pragma once
// The About window on screen: title, notice, the processor's three lines, the maker's three pages
// and OK, on a borderless black panel above ordinary windows. It only draws and passes events on;
// what it shows and does is decided by AboutBox.
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "behaviour/AboutBox.h"
#include "desktop/qt/ScreenLook.h"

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
    // The window and its controls as the look describes them.
    explicit AboutWindow(
        AboutServices services = {}, QWidget* parent = nullptr, const AboutWindowLook& look = ScreenLook().AboutWindow);
    ~AboutWindow() override;

    // Every show and hide, from the program or from Qt itself, goes through the behaviour, so a
    // plain show() measures, places and raises as the About command expects.
    void setVisible(bool visible) override;

    const AboutBox& Behaviour() const { return box_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PlacedControl {
        QWidget* Widget;
        const AboutControlLook* Look;
    };

    void BuildControls();
    QWidget* MakeControl(const AboutControlLook& control);
    // The look a control of this window was made from; null for anything else.
    const AboutControlLook* LookOf(const QObject* widget) const;
    // The front-most control at a point of the window, as the behaviour counts them.
    AboutControlAt ControlAt(QPoint at) const;
    void ForwardMouse(const QMouseEvent* event);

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
    const AboutWindowLook look_;
    std::unique_ptr<ProcessorPort> ownProcessor_;
    std::unique_ptr<PageLauncher> ownLauncher_;
    AboutBox box_;

    // From the back of the stacking order to the front, each with the look it was made from.
    std::vector<PlacedControl> controls_;
};

#pragma once
// The About window on screen: title, notice, the processor's three lines, the maker's three pages
// and OK, on a borderless black panel above ordinary windows. It only draws and passes events on;
// what it shows and does is decided by AboutBox.
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

#include "behaviour/AboutBox.h"

class QCloseEvent;
class QMouseEvent;
class AntialiasedLabel;
class AboutImage;
class FlatButton;
class OutlineShape;
class PageLauncher;
class ProcessorPort;

// What the window needs from outside. Anything left empty is the real thing: the running
// processor, the browser (then the desktop's handler), and the virtual desktop's rectangle.
// Given ports must outlive the window.
struct AboutServices {
    ProcessorPort* processor = nullptr;
    PageLauncher* launcher = nullptr;
    std::function<QRect()> desktop;
};

inline constexpr int AboutClientWidth = 569;
inline constexpr int AboutClientHeight = 320;

class AboutWindow : public QWidget, private AboutWindowPort {
    Q_OBJECT
public:
    explicit AboutWindow(AboutServices services = {}, QWidget* parent = nullptr);
    ~AboutWindow() override;

    // Every show and hide, from the program or from Qt itself, goes through the behaviour, so a
    // plain show() measures, places and raises as the About command expects.
    void setVisible(bool visible) override;

    const AboutBox& Behaviour() const { return box; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ForwardMouse(const QWidget* control, const QMouseEvent* event);
    void ForwardLinkMouse(AntialiasedLabel* link, const QMouseEvent* event);

    // AboutWindowPort
    void SetProcessorLines(const ProcessorLines& lines) override;
    bool IsShown() const override;
    void ShowWindow() override;
    void HideWindow() override;
    void RaiseWindow() override;
    PixelRect Frame() const override;
    void MoveTo(WindowPosition position) override;
    PixelRect DesktopArea() const override;
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
    void ShowError(const std::string& text) override;

    AboutServices services;
    std::unique_ptr<ProcessorPort> ownProcessor;
    std::unique_ptr<PageLauncher> ownLauncher;
    AboutBox box;

    // The link under a left press, so that only a press and release on the same link open it.
    AntialiasedLabel* pressedLink = nullptr;

    // From the back of the stacking order to the front.
    AntialiasedLabel* noticeLabel = nullptr;
    AboutImage* emblem = nullptr;
    AntialiasedLabel* websiteLink = nullptr;
    AntialiasedLabel* termsLink = nullptr;
    AntialiasedLabel* contactLink = nullptr;
    AntialiasedLabel* titleLabel = nullptr;
    AntialiasedLabel* brandCaption = nullptr;
    AntialiasedLabel* brandValue = nullptr;
    AntialiasedLabel* typeCaption = nullptr;
    AntialiasedLabel* typeValue = nullptr;
    AntialiasedLabel* speedCaption = nullptr;
    AntialiasedLabel* speedValue = nullptr;
    OutlineShape* okOutline = nullptr;
    FlatButton* okButton = nullptr;
    AboutImage* titleBand = nullptr;
    AntialiasedLabel* bandCaption = nullptr;
};

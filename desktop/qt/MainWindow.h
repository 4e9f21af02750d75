#pragma once
// The gadget's main window on Qt: the black borderless window with its gauges, title panel and
// popup menu. It decides nothing: events go to the Gadget, and the Gadget's requests of the
// Desktop become widget calls here.
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/Desktop.h"
#include "behaviour/DrawnTitlePanel.h"
#include "behaviour/Gadget.h"
#include "behaviour/SystemPorts.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/QtTextFont.h"
#include "linux/DesktopScreenSaverWatch.h"
#include "linux/ScreenBlankWatch.h"

class QAction;
class QMenu;
class QHideEvent;
class QShowEvent;
class QTimer;
class AboutWindow;
class GaugeWidget;
class TitlePanelView;

class MainWindow : public QWidget, private Desktop {
    Q_OBJECT
public:
    // Built as the look describes the window before any layout.
    MainWindow(SystemPorts ports, MainWindowServices services, QWidget* parent = nullptr,
        const MainWindowLook& look = ScreenLook().MainWindow);
    ~MainWindow() override;

    StartOutcome Start() { return gadget_->Start(); }
    void SetAboutWindow(AboutWindow* about) { aboutWindow_ = about; }
    // Every close request ends here: the window manager's, the session's and the signals'.
    void RequestClose(CloseReason reason) { gadget_->CloseRequested(reason); }
    // Another launch of the program asked this copy to come forward.
    void AnotherCopyStarted() { gadget_->AnotherCopyStarted(); }

    const Gadget& Behaviour() const { return *gadget_; }
    // Null until the gauges are built.
    GaugeWidget* Gauges() const { return gaugeArea_; }
    TitlePanelView* TitlePanel() const { return titlePanel_; }
    // What the title panel shows: its pixels, and where the labels stand with which text.
    const DrawnTitlePanel& PanelDrawing() const { return *panel_; }
    // The processor's figure in the title, as shown.
    QString UsageText() const;
    QMenu* PopupMenu() const { return popupMenu_; }
    QAction* MenuAction(MenuItem item) const { return menuActions_[static_cast<std::size_t>(IndexOf(item))]; }
    QTimer* FrameTimer() const { return frameTimer_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Tells the gadget whether anybody can see the gauges, when that has changed.
    void ReportVisibility();
    void WatchScreenBlanking();
    void BuildDesignedWindow();
    void SetFixedWindowSize(int width, int height);
    // At the window's first exposure after it was shown: asks again for the place it was shown
    // at when the window manager has put it elsewhere (see linux/WindowPlace.h).
    void KeepPlaceThroughMapping();
    // A while after a Minimize: a window its manager has not iconified is taken as shown again.
    void TakeBackUnansweredMinimize();
    void BuildPopupMenu();
    void RestoreMarks();
    void AddDragSurface(QWidget* surface);
    void Press(const QMouseEvent* event);

    // Desktop
    MonitorSet Monitors() override;
    double Scale() override;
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
    GaugeDisplay& GaugesOnScreen() override;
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

    MainWindowServices services_;
    const MainWindowLook look_;
    std::unique_ptr<Gadget> gadget_;
    AboutWindow* aboutWindow_ = nullptr;

    QTimer* frameTimer_ = nullptr;
    bool inFrameTimer_ = false;  // the gadget is running the frame timer's firing
    GaugeWidget* gaugeArea_ = nullptr;
    // Where the gauges end and the title panel begins.
    int gaugeAreaHeight_ = 0;
    QtTextFonts fonts_;
    std::unique_ptr<DrawnTitlePanel> panel_;
    TitlePanelView* titlePanel_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    std::array<QAction*, MenuItemCount> menuActions_{};
    std::vector<QObject*> dragSurfaces_;
    // From showing the window to its first exposure, and the place it is to have then.
    bool mapping_ = false;
    QPoint placeAsked_;
    // Null where the server cannot tell (another platform, no screen saver extension).
    std::unique_ptr<ScreenBlankWatch> blankWatch_;
    // Where the server cannot tell: the desktop's screen saver, asked over the session bus.
    std::unique_ptr<DesktopScreenSaverWatch> screenSaverWatch_;
};

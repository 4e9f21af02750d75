#pragma once
// The About window: title, notice, the processor's three lines, the maker's three pages and OK.
// A borderless panel above ordinary windows, created hidden, shown by the main window's About
// command and hidden again by OK or a close request; it keeps its place between showings.
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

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
    ProcessorPort* Processor = nullptr;
    PageLauncher* Launcher = nullptr;
    std::function<QRect()> Desktop;
};

inline constexpr int AboutClientWidth = 569;
inline constexpr int AboutClientHeight = 320;

// Where the window goes at its first showing: centred on the desktop, but never left of or above
// the desktop's origin when the desktop is smaller than the window.
QPoint AboutCentredPosition(const QRect& desktop, QSize window);

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(AboutServices services = {}, QWidget* parent = nullptr);
    ~AboutWindow() override;

    // Showing a hidden window first measures the processor and, the first time only, centres
    // the window; both happen before it appears. Showing it while visible only raises it.
    void setVisible(bool visible) override;

    bool AboutDragging() const { return AboutDragging_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FormCreate();
    void FormShow();
    void FormMouseDown(Qt::MouseButton button, QPoint local);
    void FormMouseMove(QPoint local);
    void FormMouseUp();
    void AALabel5Click();
    void AALabel6Click();
    void AALabel7Click();
    void SpeedButton1Click();
    void OpenPage(std::string_view pagePath);

    ProcessorPort& Processor();
    PageLauncher& Launcher();
    QRect Desktop() const;

    AboutServices Services;
    std::unique_ptr<ProcessorPort> OwnProcessor;
    std::unique_ptr<PageLauncher> OwnLauncher;

    bool AboutDragging_ = false;
    std::int32_t AboutDragX = 0;
    std::int32_t AboutDragY = 0;
    bool Placed = false;
    QWidget* PressedLink = nullptr;

    AntialiasedLabel* AALabel1 = nullptr;
    AntialiasedLabel* AALabel2 = nullptr;
    AboutImage* Image1 = nullptr;
    AntialiasedLabel* AALabel5 = nullptr;
    AntialiasedLabel* AALabel6 = nullptr;
    AntialiasedLabel* AALabel7 = nullptr;
    FlatButton* SpeedButton1 = nullptr;
    AntialiasedLabel* AALabel8 = nullptr;
    AntialiasedLabel* AALabel9 = nullptr;
    AntialiasedLabel* AALabel10 = nullptr;
    AntialiasedLabel* AALabel11 = nullptr;
    AntialiasedLabel* AALabel12 = nullptr;
    AntialiasedLabel* AALabel13 = nullptr;
    AntialiasedLabel* AALabel14 = nullptr;
    OutlineShape* Shape3 = nullptr;
    AboutImage* Image2 = nullptr;
};

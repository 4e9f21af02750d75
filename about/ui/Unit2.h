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
class TAALabel;
class TAboutImage;
class TFlatSpeedButton;
class TOutlineShape;
class TPageLauncher;
class TProcessorPort;

// What the window needs from outside. Anything left empty is the real thing: the running
// processor, the browser (then the desktop's handler), and the virtual desktop's rectangle.
// Given ports must outlive the window.
struct TAboutServices {
    TProcessorPort* Processor = nullptr;
    TPageLauncher* Launcher = nullptr;
    std::function<QRect()> Desktop;
};

inline constexpr int AboutClientWidth = 569;
inline constexpr int AboutClientHeight = 320;

// Where the window goes at its first showing: centred on the desktop, but never left of or above
// the desktop's origin when the desktop is smaller than the window.
QPoint AboutCentredPosition(const QRect& desktop, QSize window);

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(TAboutServices services = {}, QWidget* parent = nullptr);
    ~TForm2() override;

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

    TProcessorPort& Processor();
    TPageLauncher& Launcher();
    QRect Desktop() const;

    TAboutServices Services;
    std::unique_ptr<TProcessorPort> OwnProcessor;
    std::unique_ptr<TPageLauncher> OwnLauncher;

    bool AboutDragging_ = false;
    std::int32_t AboutDragX = 0;
    std::int32_t AboutDragY = 0;
    bool Placed = false;
    QWidget* PressedLink = nullptr;

    TAALabel* AALabel1 = nullptr;
    TAALabel* AALabel2 = nullptr;
    TAboutImage* Image1 = nullptr;
    TAALabel* AALabel5 = nullptr;
    TAALabel* AALabel6 = nullptr;
    TAALabel* AALabel7 = nullptr;
    TFlatSpeedButton* SpeedButton1 = nullptr;
    TAALabel* AALabel8 = nullptr;
    TAALabel* AALabel9 = nullptr;
    TAALabel* AALabel10 = nullptr;
    TAALabel* AALabel11 = nullptr;
    TAALabel* AALabel12 = nullptr;
    TAALabel* AALabel13 = nullptr;
    TAALabel* AALabel14 = nullptr;
    TOutlineShape* Shape3 = nullptr;
    TAboutImage* Image2 = nullptr;
};

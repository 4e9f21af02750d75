#pragma once
// The main window: the gauge itself. Its members are spread over the rooms that own their
// behaviour: start-up and shutdown (app/ui), gauges, layout and the frame timer (gauge/ui), the
// popup menu and dragging (interaction/ui).
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/qt/MainWindowServices.h"
#include "gauge/FrameTick.h"
#include "gauge/WindowGeometry.h"
#include "interaction/AutoRunner.h"
#include "interaction/Dragging.h"
#include "interaction/RunEntryStore.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"
#include "linux/SettingsFile.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;
class GaugeView;
class GaugeGrid;
class AntialiasedLabel;
class AboutWindow;
class CounterRowSource;

// One gauge on screen; its needle motion lives in the frame tick's tables.
struct TCoreGauge {
    GaugeView* View = nullptr;
};

class MainWindow : public QWidget, private FrameTickHost {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up; false when the program is to end at once (no documents folder).
    bool FormCreate();

    void SetAboutWindow(AboutWindow* about) { Form2 = about; }

    // Read by tests and the About command.
    const GaugeSettings& Settings() const { return Settings_; }
    int CoreCount() const { return CoreCount_; }
    const GaugeView* GaugeAt(int i) const { return Gauges[i].View; }
    // The one widget that paints all gauge views; null until the gauges are built.
    GaugeGrid* gaugeGrid() const { return Grid; }
    const FrameTick& Motion() const { return Tick; }
    const WindowLayout& windowLayout() const { return Layout; }
    QWidget* TitlePanel() const { return Panel1; }
    AntialiasedLabel* TitleLabel() const { return AALabel2; }
    AntialiasedLabel* UsageLabel() const { return AALabel1; }
    QMenu* PopupMenu() const { return PopupMenu1; }
    QTimer* FrameTimer() const { return Timer1; }

    // Every close request ends here: the window manager's, the session's and the signals'.
    void WMclose();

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

private:
    // --- shutdown (app/ui/Unit1Shutdown.cpp)
    void ShutdownProgram();
    void ShowAsDesigned();
    void EndApplication();

    // --- geometry, gauge views and the frame timer (gauge/ui/Unit1Gauges.cpp)
    void BuildDesignedWindow();
    void LayoutWindow();
    void PlaceWindowAtStartup();
    void BuildGaugeViews(bool create);
    void RedrawDialFaces();
    void ResetNeedleMotion();
    void SetFrameRate(std::uint8_t fps);
    void WaitForTickIdle();
    void WaitForFrameZero();
    void Timer1Timer();
    bool HasGauges() const;
    void ApplyOpacity();
    // FrameTickHost
    int SampleCounters() override;
    Extended CoreUsagePercent(int core) override;
    void ShowNeedle(int core, float angle, int band, bool bandChanged) override;
    void ShowUsageReadout(int core, bool erase, bool draw, Extended value) override;
    void ShowTitle(long long percent) override;
    void ReportSampleError(const std::string& text) override;

    // --- popup menu (interaction/ui/Unit1Menu.cpp)
    void BuildPopupMenu();
    void RememberMarks();
    void RestoreMarks();
    void SetCheck(QAction* item, bool checked = true);
    bool Choose(QAction* item, std::uint8_t& choice, std::uint8_t code);
    bool ChooseFlag(QAction* item, std::uint8_t& flag, bool on);
    void RelayOut(bool resetMotion);
    void RedrawFacesIfShown();
    void BringToForeground();
    void ApplyStayOnTop();
    void perowsClick();
    void pecolsClick();
    void Normal1Click();
    void Small2Click();
    void pusageClick();
    void allcoreClick();
    void Show2Click();
    void Hide2Click();
    void Blue1Click();
    void Orange1Click();
    void ShowCPU1Click();
    void HideCPU1Click();
    void Show1Click();
    void Hide1Click();
    void SpeedClick(QAction* item, std::uint8_t fps);
    void OpacityClick(QAction* item, std::uint8_t value);
    void StayonTop1Click();
    void AutoRun1Click();
    void Talvork1Click();
    void About1Click();
    void Minimize1Click();
    void Exit1Click();

    // --- dragging (interaction/ui/Unit1Drag.cpp)
    void AddDragSurface(QWidget* surface);
    void FormMouseDown(Qt::MouseButton button, QPoint local);
    void FormMouseMove(QPoint local);
    void FormMouseUp();
    void FormKeyDown(Qt::KeyboardModifiers modifiers);
    void FormKeyUp(Qt::KeyboardModifiers modifiers);
    void FormDblClick();
    void md(QMouseEvent* event);
    void mm(QMouseEvent* event);
    void mu(QMouseEvent* event);

    MainWindowServices Services;
    SettingsFile SettingsStore;
    GaugeSettings Settings_;
    CounterTable CoreCounters{};
    int CoreCount_ = 0;
    std::unique_ptr<CounterRowSource> PerfServices;
    FrameTick Tick;
    std::array<TCoreGauge, MaxCores> Gauges{};
    WindowLayout Layout{};
    DragState Drag;
    std::vector<std::pair<QAction*, bool>> Marks;
    std::vector<QObject*> DragSurfaces;
    std::unique_ptr<AutoRunner> AutoRunner1;
    bool GaugesBuilt = false;
    bool ShutdownStarted = false;
    AboutWindow* Form2 = nullptr;

    QTimer* Timer1 = nullptr;
    GaugeGrid* Grid = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    AntialiasedLabel* AALabel1 = nullptr;
    AntialiasedLabel* AALabel2 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction *perows = nullptr, *pecols = nullptr;
    QAction *Normal1 = nullptr, *Small2 = nullptr;
    QAction *pusage = nullptr, *allcore = nullptr;
    QAction *Show2 = nullptr, *Hide2 = nullptr;
    QAction *Blue1 = nullptr, *Orange1 = nullptr;
    QAction *ShowCPU1 = nullptr, *HideCPU1 = nullptr;
    QAction *Show1 = nullptr, *Hide1 = nullptr;
    QAction *N1FPS1 = nullptr, *N2FPS1 = nullptr, *N5FPS1 = nullptr, *N10FPS1 = nullptr,
            *N15FPS1 = nullptr, *N20FPS1 = nullptr;
    QAction *N101 = nullptr, *N201 = nullptr, *N301 = nullptr, *N401 = nullptr, *N501 = nullptr,
            *N601 = nullptr, *N701 = nullptr, *N801 = nullptr, *N901 = nullptr, *N1001 = nullptr;
    QAction *StayonTop1 = nullptr, *AutoRun1 = nullptr;
    QAction *Talvork1 = nullptr, *About1 = nullptr, *Minimize1 = nullptr, *Exit1 = nullptr;
};

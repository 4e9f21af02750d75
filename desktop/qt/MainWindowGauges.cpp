// The main window's gauges: the grid and title panel, the gauge views, the frame timer and the
// drawing that the frame tick asks for.
#include "desktop/qt/MainWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include "desktop/qt/about/AntialiasedLabel.h"
#include "gauge/FrameTimer.h"
#include "desktop/qt/gauges/FaceTexts.h"
#include "desktop/qt/gauges/GaugeArtwork.h"
#include "desktop/qt/gauges/GaugeGrid.h"
#include "desktop/qt/gauges/GaugeView.h"
#include "desktop/qt/Artwork.h"

namespace {

// One pass of a wait: a short sleep, then whatever the window system has for us, ticks included.
void WaitPassOnce()
{
    QThread::msleep(10);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

bool MainWindow::HasGauges() const
{
    return GaugesBuilt;
}

void MainWindow::LayoutWindow()
{
    const QSize screen = Services.ScreenSize();
    Layout = ComputeWindowLayout(LayoutInputFrom(Settings_, CoreCount_, screen.width(), screen.height()));
    // The top-left corner stays where it is; the window grows or shrinks right and down.
    resize(Layout.WindowWidth, Layout.WindowHeight);
    const RectPx& panel = Layout.Panel1;
    Panel1->setGeometry(panel.Left, panel.Top, panel.Width, panel.Height);
    Image1->setGeometry(0, 0, panel.Width, panel.Height);
    Panel1->raise();
    AALabel2->setVisible(Layout.TitleVisible);
    for (AntialiasedLabel* label : {AALabel1, AALabel2}) {
        QFont font = label->font();
        font.setPointSize(Layout.LabelFontSize);
        label->setFont(font);
    }
    AALabel2->move(Layout.TitleLabelLeft, Layout.LabelTop);
    AALabel1->move(Layout.UsageLabelLeft, Layout.LabelTop);
}

void MainWindow::PlaceWindowAtStartup()
{
    const QSize screen = Services.ScreenSize();
    const QRect desktop = Services.DesktopRect();
    const StartupPlacement place =
        PlaceAtStartup(Settings_.WindowLeft, Settings_.WindowTop, screen.width(), screen.height(),
                       RectPx{desktop.left(), desktop.top(), desktop.width(), desktop.height()},
                       width(), height());
    move(place.Left, place.Top);
}

void MainWindow::ApplyOpacity()
{
    // 255 is no translucency at all: Qt then drops the window's opacity property.
    setWindowOpacity(Settings_.Opacity / 255.0);
}

void MainWindow::BuildGaugeViews(bool create)
{
    WaitForTickIdle();
    if (ShutdownStarted) return;
    Timer1->stop();
    if (create && !Grid) {
        Grid = new GaugeGrid(this);
        Grid->setObjectName(QStringLiteral("GaugeGrid"));
        connect(Grid, &GaugeGrid::MouseDown, this, &MainWindow::md);
        connect(Grid, &GaugeGrid::MouseMove, this, &MainWindow::mm);
        connect(Grid, &GaugeGrid::MouseUp, this, &MainWindow::mu);
    }
    // The grid covers the whole window, so that window and grid pixels are the same; views
    // placed outside the window (Processor Usage) are simply never painted.
    Grid->setGeometry(0, 0, Layout.WindowWidth, Layout.WindowHeight);
    Grid->show();
    for (int i = 0; i < CoreCount_; ++i) {
        GaugeView*& view = Gauges[static_cast<std::size_t>(i)].View;
        if (create) {
            view = Grid->NewView();
            view->BeginUpdate();
            SetDialFace(*view, IsFlagOn(Settings_.ShowScale), IsFlagOn(Settings_.ShowNumber) ? i : -1);
            if (IsFlagOn(Settings_.ShowUsage) && !IsChoiceOn(Settings_.ProcessorMode) && CoreCount_ > 1)
                DrawStartingUsageNumber(*view);
            SetStartingNeedle(*view);
            view->EndUpdate();
            view->Changed();
        }
        const RectPx cell = GaugeCellRect(Layout, i);
        view->SetGeometry(QRect(cell.Left, cell.Top, cell.Width, cell.Height));
        view->SetScale(Layout.ViewScale);
        view->SetVisible(true);
    }
    // The grid comes to the front as it is made; the title panel stays above it.
    Panel1->raise();
    if (!create) Timer1->start();
}

void MainWindow::RedrawDialFaces()
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    for (int i = 0; i < CoreCount_; ++i) {
        GaugeView* view = Gauges[static_cast<std::size_t>(i)].View;
        view->BeginUpdate();
        SetDialFace(*view, IsFlagOn(Settings_.ShowScale), IsFlagOn(Settings_.ShowNumber) ? i : -1);
        view->EndUpdate();
        view->Changed();
    }
    Timer1->start();
}

void MainWindow::ResetNeedleMotion()
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    Tick.ResetNeedleMotion();
    Timer1->start();
}

void MainWindow::SetFrameRate(std::uint8_t fps)
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    Tick.StartNewCycle();
    Settings_.FramesPerSecond = fps;
    Timer1->setInterval(NextFrameInterval(fps, Timer1->interval()));
    Timer1->start();
}

void MainWindow::WaitForTickIdle()
{
    ::WaitForTickIdle(Tick.TickBusy(), WaitPassOnce);
}

void MainWindow::WaitForFrameZero()
{
    ::WaitForFrameZero(Tick.FrameIndex(), Tick.TickBusy(), WaitPassOnce);
}

void MainWindow::Timer1Timer()
{
    // Without gauges (an unsupported machine, a failed first sample) there is nothing to move.
    if (!HasGauges()) return;
    // All the gauges' changes of one frame become one repaint of the grid.
    struct Batch {
        GaugeGrid* Grid;
        explicit Batch(GaugeGrid* grid) : Grid(grid) { Grid->BeginBatch(); }
        ~Batch() { Grid->EndBatch(); }
    } batch(Grid);
    try {
        Tick.Timer1Timer();
    } catch (const std::exception& error) {
        Services.ShowErrorReport(QString::fromStdString(error.what()));
    }
}

// --- what the frame tick asks of the window

int MainWindow::SampleCounters()
{
    if (!PerfServices) throw SampleError("The processor counters are not available");
    return ::SampleCounters(*PerfServices, CoreCounters);
}

Extended MainWindow::CoreUsagePercent(int core)
{
    return ::CoreUsagePercent(CoreCounters[static_cast<std::size_t>(core)]);
}

void MainWindow::ShowNeedle(int core, float angle, int band, bool bandChanged)
{
    GaugeView* view = Gauges[static_cast<std::size_t>(core)].View;
    view->BeginUpdate();
    if (bandChanged) SetBandPictures(*view, band);
    view->SetAngle(angle);
    view->EndUpdate();
    view->Changed();
}

void MainWindow::ShowUsageReadout(int core, bool erase, bool draw, Extended value)
{
    ShowUsageNumber(*Gauges[static_cast<std::size_t>(core)].View, erase, draw, value);
}

void MainWindow::ShowTitle(long long percent)
{
    AALabel1->setText(QString::number(percent));
}

void MainWindow::ReportSampleError(const std::string& text)
{
    Services.ShowErrorReport(QString::fromStdString(text));
}

// The main window's gauges: the grid and title panel, the gauge views, the frame timer and the
// drawing that the frame tick asks for.
#include "app/ui/Unit1.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include "about/ui/AALabel.h"
#include "gauge/FrameTimer.h"
#include "gauge/ui/FaceTexts.h"
#include "gauge/ui/GaugeArtwork.h"
#include "gauge/ui/GaugeGrid.h"
#include "gauge/ui/GaugeView.h"
#include "resources/ui/Artwork.h"

namespace {

// One pass of a wait: a short sleep, then whatever the window system has for us, ticks included.
void WaitPassOnce()
{
    QThread::msleep(10);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

bool TForm1::HasGauges() const
{
    return GaugesBuilt;
}

void TForm1::LayoutWindow()
{
    const QSize screen = Services.ScreenSize();
    Layout = ComputeWindowLayout(LayoutInputFrom(Settings_, CoreCount_, screen.width(), screen.height()));
    // The top-left corner stays where it is; the window grows or shrinks right and down.
    resize(Layout.WindowWidth, Layout.WindowHeight);
    const TRectPx& panel = Layout.Panel1;
    Panel1->setGeometry(panel.Left, panel.Top, panel.Width, panel.Height);
    Image1->setGeometry(0, 0, panel.Width, panel.Height);
    Panel1->raise();
    AALabel2->setVisible(Layout.TitleVisible);
    for (TAALabel* label : {AALabel1, AALabel2}) {
        QFont font = label->font();
        font.setPointSize(Layout.LabelFontSize);
        label->setFont(font);
    }
    AALabel2->move(Layout.TitleLabelLeft, Layout.LabelTop);
    AALabel1->move(Layout.UsageLabelLeft, Layout.LabelTop);
}

void TForm1::PlaceWindowAtStartup()
{
    const QSize screen = Services.ScreenSize();
    const QRect desktop = Services.DesktopRect();
    const TStartupPlacement place =
        PlaceAtStartup(Settings_.WindowLeft, Settings_.WindowTop, screen.width(), screen.height(),
                       TRectPx{desktop.left(), desktop.top(), desktop.width(), desktop.height()},
                       width(), height());
    move(place.Left, place.Top);
}

void TForm1::ApplyOpacity()
{
    // 255 is no translucency at all: Qt then drops the window's opacity property.
    setWindowOpacity(Settings_.Opacity / 255.0);
}

void TForm1::BuildGaugeViews(bool create)
{
    WaitForTickIdle();
    if (ShutdownStarted) return;
    Timer1->stop();
    if (create && !Grid) {
        Grid = new TGaugeGrid(this);
        Grid->setObjectName(QStringLiteral("GaugeGrid"));
        connect(Grid, &TGaugeGrid::MouseDown, this, &TForm1::md);
        connect(Grid, &TGaugeGrid::MouseMove, this, &TForm1::mm);
        connect(Grid, &TGaugeGrid::MouseUp, this, &TForm1::mu);
    }
    // The grid covers the whole window, so that window and grid pixels are the same; views
    // placed outside the window (Processor Usage) are simply never painted.
    Grid->setGeometry(0, 0, Layout.WindowWidth, Layout.WindowHeight);
    Grid->show();
    for (int i = 0; i < CoreCount_; ++i) {
        TGaugeView*& view = Gauges[static_cast<std::size_t>(i)].View;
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
        const TRectPx cell = GaugeCellRect(Layout, i);
        view->SetGeometry(QRect(cell.Left, cell.Top, cell.Width, cell.Height));
        view->SetScale(Layout.ViewScale);
        view->SetVisible(true);
    }
    // The grid comes to the front as it is made; the title panel stays above it.
    Panel1->raise();
    if (!create) Timer1->start();
}

void TForm1::RedrawDialFaces()
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    for (int i = 0; i < CoreCount_; ++i) {
        TGaugeView* view = Gauges[static_cast<std::size_t>(i)].View;
        view->BeginUpdate();
        SetDialFace(*view, IsFlagOn(Settings_.ShowScale), IsFlagOn(Settings_.ShowNumber) ? i : -1);
        view->EndUpdate();
        view->Changed();
    }
    Timer1->start();
}

void TForm1::ResetNeedleMotion()
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    Tick.ResetNeedleMotion();
    Timer1->start();
}

void TForm1::SetFrameRate(std::uint8_t fps)
{
    WaitForFrameZero();
    if (ShutdownStarted) return;
    Timer1->stop();
    Tick.StartNewCycle();
    Settings_.FramesPerSecond = fps;
    Timer1->setInterval(NextFrameInterval(fps, Timer1->interval()));
    Timer1->start();
}

void TForm1::WaitForTickIdle()
{
    ::WaitForTickIdle(Tick.TickBusy(), WaitPassOnce);
}

void TForm1::WaitForFrameZero()
{
    ::WaitForFrameZero(Tick.FrameIndex(), Tick.TickBusy(), WaitPassOnce);
}

void TForm1::Timer1Timer()
{
    // Without gauges (an unsupported machine, a failed first sample) there is nothing to move.
    if (!HasGauges()) return;
    // All the gauges' changes of one frame become one repaint of the grid.
    struct Batch {
        TGaugeGrid* Grid;
        explicit Batch(TGaugeGrid* grid) : Grid(grid) { Grid->BeginBatch(); }
        ~Batch() { Grid->EndBatch(); }
    } batch(Grid);
    try {
        Tick.Timer1Timer();
    } catch (const std::exception& error) {
        Services.ShowErrorReport(QString::fromStdString(error.what()));
    }
}

// --- what the frame tick asks of the window

int TForm1::SampleCounters()
{
    if (!PerfServices) throw SampleError("The processor counters are not available");
    return ::SampleCounters(*PerfServices, CoreCounters);
}

Extended TForm1::CoreUsagePercent(int core)
{
    return ::CoreUsagePercent(CoreCounters[static_cast<std::size_t>(core)]);
}

void TForm1::ShowNeedle(int core, float angle, int band, bool bandChanged)
{
    TGaugeView* view = Gauges[static_cast<std::size_t>(core)].View;
    view->BeginUpdate();
    if (bandChanged) SetBandPictures(*view, band);
    view->SetAngle(angle);
    view->EndUpdate();
    view->Changed();
}

void TForm1::ShowUsageReadout(int core, bool erase, bool draw, Extended value)
{
    ShowUsageNumber(*Gauges[static_cast<std::size_t>(core)].View, erase, draw, value);
}

void TForm1::ShowTitle(long long percent)
{
    AALabel1->setText(QString::number(percent));
}

void TForm1::ReportSampleError(const std::string& text)
{
    Services.ShowErrorReport(QString::fromStdString(text));
}

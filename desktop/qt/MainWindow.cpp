// The main window as designed, its start-up and its shutdown.
#include "desktop/qt/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include "desktop/qt/about/AntialiasedLabel.h"
#include "app/Product.h"
#include "gauge/FrameTimer.h"
#include "desktop/qt/Artwork.h"

namespace {

constexpr int DesignWidth = 577;
constexpr int DesignHeight = 532;
constexpr int DesignPanelHeight = 50;

QString productName()
{
    return QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size()));
}

void setLabelFont(AntialiasedLabel* label, const QColor& colour)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(14);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Services(std::move(services)),
      Tick(Settings_, *this)
{
    BuildDesignedWindow();
    BuildPopupMenu();
    // The auto-run component is made, given its stored values while it loads, and then runs.
    AutoRunner1 = CreateAutoRunner1(*Services.AutostartStore, Services.ExeName);
    // The end of the desktop session is a close request like any other.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { WMclose(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildDesignedWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(productName());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, DesignWidth, DesignHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::CoarseTimer);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, DesignHeight - DesignPanelHeight, DesignWidth, DesignPanelHeight);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(TitlePicture()));
    Image1->setGeometry(0, 0, DesignWidth, DesignPanelHeight);

    AALabel2 = new AntialiasedLabel(Panel1, false);
    AALabel2->setObjectName(QStringLiteral("AALabel2"));
    AALabel2->setText(productName());
    setLabelFont(AALabel2, QColor(30, 102, 130));
    AALabel2->SetTransparent(true);
    AALabel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AALabel2->setGeometry(12, 13, 162, 25);

    AALabel1 = new AntialiasedLabel(Panel1, false);
    AALabel1->setObjectName(QStringLiteral("AALabel1"));
    AALabel1->setText(QStringLiteral("0"));
    setLabelFont(AALabel1, QColor(190, 190, 190));
    AALabel1->SetTransparent(true);
    AALabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AALabel1->setGeometry(DesignWidth - 92, 13, 77, 25);

    for (QWidget* surface : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Image1),
                             static_cast<QWidget*>(AALabel2), static_cast<QWidget*>(AALabel1)})
        AddDragSurface(surface);
}

bool MainWindow::FormCreate()
{
    // 1. Nothing to enter on this system: /proc/stat needs no apartment.
    // 2.
    Drag = DragState{};
    Drag.Dragging = false;
    Drag.SnapDistance = 20;
    Drag.SnapToEdges = true;
    // 3. Whatever happens here, the start-up goes on; a failed connection shows at step 10.
    try {
        PerfServices = Services.ConnectPerformanceService();
    } catch (...) {
        PerfServices.reset();
    }
    // 4.-6. The tick's tables and the counters hold their first values since construction;
    // FrameIndex is 0 and the dial is 230 x 170 by definition.
    CoreCounters = CounterTable{};
    // 7. Qt paints every widget double-buffered.

    // 8.
    if (!SettingsStore.PrepareSettingsFolder(Services.DocumentsFolder())) {
        Services.ShowErrorDialog(QStringLiteral("Please run the program under Vista, 7 or 8!"));
        EndApplication();
        return false;
    }
    // 9.
    SettingsStore.LoadSettings(Settings_);

    // 10. A failed baseline leaves the window as designed, with its menu and Exit working.
    try {
        CoreCount_ = SampleCounters();
    } catch (const std::exception& error) {
        Services.ShowErrorReport(QString::fromStdString(error.what()));
        ShowAsDesigned();
        return true;
    }
    // 11.
    allcore->setText(QString::number(CoreCount_)
                     + (CoreCount_ == 1 ? QStringLiteral(" Core Usage") : QStringLiteral(" Cores Usage")));
    // 12.
    if (CoreCount_ == 0 || CoreCount_ > MaxCores) {
        Services.Beep();
        ShowAsDesigned();
        return true;
    }
    Tick.SetCoreCount(CoreCount_);

    // 13.
    switch (Settings_.FramesPerSecond) {
    case 1: SetCheck(N1FPS1); break;
    case 2: SetCheck(N2FPS1); break;
    case 5: SetCheck(N5FPS1); break;
    case 10: SetCheck(N10FPS1); break;
    case 15: SetCheck(N15FPS1); break;
    case 20: SetCheck(N20FPS1); break;
    default: break;
    }
    // 14. The rate and the first cycle are set here, but no tick may run before the gauge views
    // exist: the timer waits, stopped, until the window is on show.
    SetFrameRate(Settings_.FramesPerSecond);
    Timer1->stop();

    // 15.
    SetCheck(IsChoiceOn(Settings_.LayoutRows) ? perows : pecols);
    SetCheck(IsChoiceOn(Settings_.GrayHand) ? Blue1 : Orange1);
    SetCheck(IsChoiceOn(Settings_.SmallSize) ? Small2 : Normal1);
    SetCheck(IsChoiceOn(Settings_.ProcessorMode) ? pusage : allcore);
    SetCheck(IsFlagOn(Settings_.ShowNumber) ? ShowCPU1 : HideCPU1);
    SetCheck(IsFlagOn(Settings_.ShowScale) ? Show2 : Hide2);
    SetCheck(IsFlagOn(Settings_.ShowUsage) ? Show1 : Hide1);
    // 16.
    SetCheck(StayonTop1, IsFlagOn(Settings_.StayOnTop));
    ApplyStayOnTop();
    // 17.
    BringToForeground();
    // 18.
    SetCheck(AutoRun1, IsFlagOn(Settings_.AutoRunEnabled));
    AutoRunner1->SetAutoRun(IsFlagOn(Settings_.AutoRunEnabled));
    // 19.-21.
    LayoutWindow();
    BuildGaugeViews(true);
    GaugesBuilt = true;
    PlaceWindowAtStartup();
    // 22.-23.
    ApplyOpacity();
    switch (Settings_.Opacity) {
    case 25: SetCheck(N101); break;
    case 52: SetCheck(N201); break;
    case 77: SetCheck(N301); break;
    case 106: SetCheck(N401); break;
    case 128: SetCheck(N501); break;
    case 155: SetCheck(N601); break;
    case 180: SetCheck(N701); break;
    case 207: SetCheck(N801); break;
    case 237: SetCheck(N901); break;
    case 255: SetCheck(N1001); break;
    default: break;
    }
    // 24. The first percentage then spans at least this second.
    if (Services.StartupPauseMs > 0) QThread::msleep(static_cast<unsigned long>(Services.StartupPauseMs));
    // 25.
    show();
    BringToForeground();
    // 26.
    Timer1->start();
    return true;
}

void MainWindow::ShowAsDesigned()
{
    // As the application shows its main window when its loop begins.
    QTimer::singleShot(0, this, [this] { show(); });
}

void MainWindow::EndApplication()
{
    // exit() rather than quit(): quit() first asks every window to close, and this window turns
    // close requests into the shutdown. Queued, so that a loop not yet running ends as it starts.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The request is the program's to carry out: the window itself is not closed by it.
    event->ignore();
    WMclose();
}

void MainWindow::WMclose()
{
    ShutdownProgram();
}

void MainWindow::ShutdownProgram()
{
    // A second request (a signal while the first save runs) must not save twice.
    if (ShutdownStarted) return;
    ShutdownStarted = true;
    // From here on the window takes no more commands: one could restart the frame timer or
    // change a setting while a failed save waits for the user to read why.
    PopupMenu1->hide();
    setEnabled(false);

    Timer1->stop();
    // A command may be waiting for the next sampling tick, which will not come now: let its
    // wait end at once (the command then sees the shutdown and leaves the timer off).
    Tick.StartNewCycle();
    QThread::msleep(200);
    Settings_.WindowLeft = x();
    Settings_.WindowTop = y();
    try {
        SettingsStore.SaveSettings(Settings_);
    } catch (const std::exception& error) {
        // The old file is still whole; the user learns why the choices were not kept, and the
        // program ends all the same, as it was asked to.
        Services.ShowErrorDialog(QString::fromStdString(error.what()));
    }
    PerfServices.reset();
    EndApplication();
}

// The main window in its first layout, as its look describes it (what shows when the gauges cannot
// run), and the Desktop calls that the gadget makes of it.
#include "desktop/qt/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/Product.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/about/AboutWindow.h"
#include "desktop/qt/TitlePanelView.h"
#include "desktop/qt/gauges/GaugeWidget.h"

MainWindow::MainWindow(SystemPorts ports, MainWindowServices services, QWidget* parent, const MainWindowLook& look)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)), look_(look)
{
    BuildDesignedWindow();
    BuildPopupMenu();
    gadget_ = std::make_unique<Gadget>(static_cast<Desktop&>(*this), std::move(ports));
    WatchScreenBlanking();
    // The end of the desktop session is a close request like any other.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { RequestClose(CloseReason::SessionEnd); });
}

MainWindow::~MainWindow() = default;

void MainWindow::WatchScreenBlanking()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    std::string why;
    blankWatch_ = ScreenBlankWatch::Connect({}, why);
    if (!blankWatch_) {
        // XWayland has no screen saver extension: there the desktop's own screen saver tells
        // when it blanks or locks the screen.
        std::string busWhy;
        screenSaverWatch_ = DesktopScreenSaverWatch::Connect(busWhy);
        if (!screenSaverWatch_) {
            qInfo("%s", LogLine("a blanked screen goes unnoticed: " + why + ", and " + busWhy).c_str());
            return;
        }
        connect(screenSaverWatch_.get(), &DesktopScreenSaverWatch::Changed, this, [this] { ReportVisibility(); });
        return;
    }
    auto* notifier = new QSocketNotifier(blankWatch_->EventSocket(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        if (!blankWatch_->HandleEvents()) notifier->setEnabled(false);
        ReportVisibility();
    });
}

void MainWindow::BuildDesignedWindow()
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromStdString(look_.Caption));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(look_.Background));
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(ToQRect(look_.Frame));
    SetFixedWindowSize(look_.Frame.Width, look_.Frame.Height);

    frameTimer_ = new QTimer(this);
    frameTimer_->setObjectName(QStringLiteral("frameTimer"));
    // A coarse timer may fire 5 % early or late; asleep for a whole second between samples that
    // would move the sampling moment by 50 ms each time.
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, [this] {
        inFrameTimer_ = true;
        gadget_->FrameTimerFired();
        inFrameTimer_ = false;
    });

    panel_ = std::make_unique<DrawnTitlePanel>(look_, Scale(), fonts_, ProgramArtwork());
    titlePanel_ = new TitlePanelView(this, *panel_);
    titlePanel_->setObjectName(QStringLiteral("titlePanel"));
    AddDragSurface(titlePanel_);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The request is the program's to carry out: the window itself is not closed by it.
    event->ignore();
    RequestClose(CloseReason::WindowManager);
}

// --- the window

MonitorSet MainWindow::Monitors() { return MonitorsOf(services_); }

double MainWindow::Scale() { return services_.DesktopScale ? services_.DesktopScale() : 1.0; }

PixelRect MainWindow::WindowRect() { return PixelRect{x(), y(), width(), height()}; }

void MainWindow::ApplyLayout(const WindowLayout& layout)
{
    SetFixedWindowSize(layout.WindowWidth, layout.WindowHeight);
    panel_->SetLayout(layout);
    titlePanel_->Relaid();
    titlePanel_->raise();
    const PixelRect& panel = layout.TitlePanel;
    gaugeAreaHeight_ = panel.Top;
    if (gaugeArea_) gaugeArea_->setGeometry(0, 0, layout.WindowWidth, gaugeAreaHeight_);
}

void MainWindow::ShowWindow() { show(); }

void MainWindow::RestoreWindow()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::SetOpacity(std::uint8_t alpha)
{
    // 255 is no translucency at all: Qt then drops the window's opacity property.
    setWindowOpacity(alpha / 255.0);
}

void MainWindow::SetStayOnTop(bool onTop)
{
    if (testAttribute(Qt::WA_WState_Created) && bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop) return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it; a gadget on show stays on show.
    if (wasVisible) show();
}

void MainWindow::BringToForeground()
{
    raise();
    activateWindow();
}

void MainWindow::ShowUsageFigure(int percent) { titlePanel_->UsageChanged(panel_->ShowUsage(percent)); }

QString MainWindow::UsageText() const { return QString::fromStdString(panel_->UsageText()); }

void MainWindow::StopInput()
{
    popupMenu_->hide();
    setEnabled(false);
}

// --- the gauges

GaugeDisplay& MainWindow::GaugesOnScreen()
{
    if (!gaugeArea_) {
        gaugeArea_ = new GaugeWidget(this, Scale());
        gaugeArea_->setObjectName(QStringLiteral("gaugeArea"));
        connect(gaugeArea_, &GaugeWidget::MouseDown, this, [this](QMouseEvent* event) { Press(event); });
        connect(gaugeArea_, &GaugeWidget::MouseMove, this, [this](QMouseEvent* event) {
            gadget_->MouseMoved(event->position().toPoint().x(), event->position().toPoint().y());
        });
        connect(gaugeArea_, &GaugeWidget::MouseUp, this, [this](QMouseEvent*) { gadget_->MouseReleased(); });
        connect(gaugeArea_, &GaugeWidget::CoveredChanged, this, [this] { ReportVisibility(); });
        gaugeArea_->setGeometry(0, 0, width(), gaugeAreaHeight_ > 0 ? gaugeAreaHeight_ : height());
        gaugeArea_->show();
    }
    return gaugeArea_->Gauges();
}

void MainWindow::StartFrameTimer(int intervalMs)
{
    // Started again from its own firing with the interval it has (asleep from one sample to the
    // next, every second): it goes on as it is. Started anew, Qt would register it anew, an
    // allocation each time, and its rhythm would move by the time the frame took.
    if (inFrameTimer_ && frameTimer_->isActive() && frameTimer_->interval() == intervalMs) return;
    frameTimer_->start(intervalMs);
}

void MainWindow::StopFrameTimer() { frameTimer_->stop(); }

// --- the rest

void MainWindow::Beep() { services_.Beep(); }

void MainWindow::ShowErrorReport(const std::string& text) { services_.ShowErrorReport(QString::fromStdString(text)); }

void MainWindow::ShowErrorDialog(const std::string& text) { services_.ShowErrorDialog(QString::fromStdString(text)); }

bool MainWindow::StartBrowser(const std::string& address) { return services_.StartBrowser(address); }

bool MainWindow::OpenWithDesktop(const std::string& address) { return services_.OpenWithDesktop(address); }

void MainWindow::ShowAboutWindow()
{
    if (!aboutWindow_) return;
    aboutWindow_->show();
    aboutWindow_->raise();
    aboutWindow_->activateWindow();
}

void MainWindow::Pause(int milliseconds) { services_.Pause(milliseconds); }

void MainWindow::ReportToLog(const std::string& text) { services_.ReportToLog(text); }

void MainWindow::Quit(int exitStatus)
{
    // exit() rather than quit(): quit() first asks every window to close, and this window turns
    // close requests into the shutdown. Queued, so that a loop not yet running ends as it starts.
    QTimer::singleShot(0, qApp, [exitStatus] { QCoreApplication::exit(exitStatus); });
}

void MainWindow::EndNow(int exitStatus)
{
    // From inside a dialog's loop too; the lock goes with the process and every change is saved.
    std::fflush(stderr);
    std::_Exit(exitStatus);
}

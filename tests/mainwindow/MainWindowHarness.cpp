/*
 * Runs the real main window against a scripted processor, an in-memory autostart store, a
 * temporary documents folder and recorders, then reads back what the window shows. Create wires
 * these in through lambdas that hold the harness itself, so the harness must stay in place and
 * outlive the window. Settings files are written before Start, which makes the window and runs its
 * start-up; Trigger and Tick need that window to exist. The free functions at the end turn gauges
 * and pictures into images and rectangles that tests can compare.
 */
#include "tests/mainwindow/MainWindowHarness.h"

#include "desktop/qt/gauges/GaugeWidget.h"
#include "desktop/qt/gauges/PictureImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "app/SiteAddress.h"
#include "desktop/qt/Artwork.h"
#include "tests/reference/FaceTexts.h"
#include "linux/DocumentsFolder.h"
#include "settings/SettingsCodec.h"

MainWindowHarness::MainWindowHarness(int cores) : Cpu(std::make_shared<ScriptedProcessor>(cores)) {}

MainWindowHarness::~MainWindowHarness()
{
    // Reset here rather than by the member's destructor, so that the event turn below comes after
    // the window is gone but while the fields its lambdas reach still exist.
    window_.reset();
    // Whatever the window queued (a deferred delete, the end of the program) is done with now.
    QCoreApplication::processEvents();
}

std::string MainWindowHarness::SettingsFolder() const
{
    // Has to be the place where the window's settings storage looks under the same documents path,
    // or a file written here goes unread. The closing slash lets SettingsFilePath append the bare
    // file name.
    return Documents.path().toStdString() + "/" + SiteWord() + "/Sorvane/";
}

std::string MainWindowHarness::SettingsFilePath() const { return SettingsFolder() + SettingsFileName; }

void MainWindowHarness::WriteSettingsFile(const GaugeSettings& settings)
{
    const SettingsBytes bytes = EncodeSettings(settings);
    WriteSettingsBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

void MainWindowHarness::WriteSettingsBytes(const std::vector<unsigned char>& bytes)
{
    if (!QDir().mkpath(QString::fromStdString(SettingsFolder())))
        throw std::runtime_error("cannot make " + SettingsFolder());
    std::ofstream out(SettingsFilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers the open too: a stream that failed to open stays failed through the write.
    if (!out) throw std::runtime_error("cannot write " + SettingsFilePath());
}

std::optional<std::vector<unsigned char>> MainWindowHarness::SettingsFileBytes() const
{
    std::ifstream in(SettingsFilePath(), std::ios::binary);
    // A missing file gives nullopt, an empty one an empty vector, so tests can tell the two apart.
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void MainWindowHarness::Create()
{
    // Start calls this itself. A second call replaces the window, and the old one lives until the
    // new one is built.
    SystemPorts ports;
    ports.ConnectCounters = [processor = Cpu]() -> std::unique_ptr<CounterRowSource> {
        return std::make_unique<ScriptedSource>(processor);
    };
    ports.Settings =
        DocumentsSettingsStorage([this] { return NoDocumentsFolder ? std::string{} : Documents.path().toStdString(); });
    ports.Autostart = Store;
    ports.ProgramPath = WindowTestProgramPath;

    MainWindowServices services;
    // The fields are read at each call, so a test may change the monitors while the window runs.
    services.MonitorRects = [this] { return Monitors; };
    services.PrimaryMonitor = [this] { return PrimaryMonitor; };
    services.Beep = [this] { ++Calls.Beeps; };
    services.ShowErrorReport = [this](const QString& text) { Calls.ErrorReports << text; };
    services.ShowErrorDialog = [this](const QString& text) { Calls.ErrorDialogs << text; };
    services.StartBrowser = [this](const std::string& address) {
        Calls.Addresses.push_back(address);
        return true;
    };
    services.OpenWithDesktop = [](const std::string&) { return true; };
    services.ReportToLog = [this](const std::string& text) { Calls.LogReports.push_back(text); };
    // Recorded, not slept: the start-up's second would only slow the tests down.
    services.Pause = [this](int milliseconds) { Calls.Pauses.push_back(milliseconds); };
    window_ = std::make_unique<MainWindow>(
        std::move(ports), std::move(services), nullptr, Look ? *Look : ScreenLook().MainWindow);
}

StartOutcome MainWindowHarness::Start()
{
    Create();
    // After any other outcome the loop is not turned here, so an end of the program that the
    // start-up queued is left for QuitRequested to find.
    const StartOutcome outcome = window_->Start();
    // The event loop's first turn: the window on show is exposed, and the gadget told it is seen.
    if (outcome == StartOutcome::Running) QCoreApplication::processEvents();
    return outcome;
}

QMenu* MainWindowHarness::Submenu(int index) const
{
    const std::string_view name = Submenus[static_cast<std::size_t>(index)].Name;
    QMenu* submenu =
        window_->PopupMenu()->findChild<QMenu*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (!submenu) throw std::runtime_error("no submenu " + std::string(name));
    return submenu;
}

QString MainWindowHarness::CheckedIn(int submenu) const
{
    QString checked;
    // Two marks in one submenu would read "Rows+Columns", so comparing with a single caption also
    // proves that the other mark is gone.
    for (const QAction* item : Submenu(submenu)->actions())
        if (item->isChecked()) checked += (checked.isEmpty() ? "" : "+") + item->text();
    return checked;
}

void MainWindowHarness::Trigger(MenuItem item)
{
    // Emitting the signal by name runs what the window does on opening, without a popup on screen.
    QMetaObject::invokeMethod(window_->PopupMenu(), "aboutToShow");
    Item(item)->trigger();
}

void MainWindowHarness::Tick(int count)
{
    // QTimer's timeout is a private signal, hence the call by name. It works on a stopped timer
    // too, which lets a test count frames exactly.
    for (int i = 0; i < count; ++i) QMetaObject::invokeMethod(window_->FrameTimer(), "timeout");
}

void MainWindowHarness::Pump(int milliseconds)
{
    QCoreApplication::processEvents();
    if (milliseconds > 0) QTest::qWait(milliseconds);
}

bool MainWindowHarness::QuitRequested(int milliseconds)
{
    // The application's own loop: it ends with 0 when the window's queued request arrives, and
    // with 99 when nothing asked it to end in time.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    fallback.start(milliseconds);
    const int code = QCoreApplication::exec();
    return code == 0;
}

QImage Region(const QImage& image, const QRect& area)
{
    // QImage::copy fills what lies outside the picture with zero pixels, so the result has the
    // size of the area even past the edge.
    return image.copy(area).convertToFormat(QImage::Format_ARGB32);
}

int MaxChannelDifference(const QImage& a, const QImage& b)
{
    // Channels differ by 255 at most, so 256 exceeds any tolerance a test may allow.
    if (a.size() != b.size()) return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return worst;
}

QImage FreshFace(bool withScale, int coreLabel)
{
    // Opaque, as a view keeps its face.
    QImage face = GaugePictures()[withScale ? DialScale : DialPlain].Picture.convertToFormat(QImage::Format_RGB32);
    if (coreLabel >= 0) DrawCoreLabel(face, coreLabel);
    return face;
}

const QImage& ListImage(PictureIndex index) { return GaugePictures()[static_cast<std::size_t>(index)].Picture; }

bool SamePixels(const QImage& a, const QImage& b) { return MaxChannelDifference(a, b) == 0; }

const GaugeCell& GaugeOf(const MainWindow& window, int i) { return window.Gauges()->Board().Gauge(i); }

QRect CellOf(const MainWindow& window, int i)
{
    const PixelRect cell = GaugeOf(window, i).Cell();
    return QRect(cell.Left, cell.Top, cell.Width, cell.Height);
}

QImage FaceOf(const MainWindow& window, int i) { return ImageOf(GaugeOf(window, i).Face()); }

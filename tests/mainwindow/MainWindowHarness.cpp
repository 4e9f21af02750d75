#include "tests/mainwindow/MainWindowHarness.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/SiteAddress.h"
#include "desktop/qt/gauges/FaceTexts.h"
#include "desktop/qt/gauges/GaugeView.h"
#include "desktop/qt/Artwork.h"
#include "settings/SettingsCodec.h"

// --- the processor

void ScriptedProcessor::SetCoreCount(int cores)
{
    Cores = cores;
    Load.assign(static_cast<std::size_t>(cores), 0.0);
    Idle.assign(static_cast<std::size_t>(cores), 0.0);
    // Not zero, so that even the first reading differs from an empty record.
    Clock.assign(static_cast<std::size_t>(cores), 5.0e9);
}

void ScriptedProcessor::SetLoad(std::vector<double> percent)
{
    percent.resize(static_cast<std::size_t>(Cores), 0.0);
    Load = std::move(percent);
}

void ScriptedProcessor::SetAllLoad(double percent)
{
    std::fill(Load.begin(), Load.end(), percent);
}

void ScriptedSource::StartSample()
{
    ++Cpu->Samples;
    if (Cpu->Failure) throw SampleError(*Cpu->Failure);
    constexpr double second = 1.0e7;  // 100-ns units
    for (int i = 0; i < Cpu->Cores; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Cpu->Clock[k] += second;
        Cpu->Idle[k] += second * (100.0 - Cpu->Load[k]) / 100.0;
    }
    Next = 0;
}

bool ScriptedSource::NextRow(CounterRow& row)
{
    if (Next >= Cpu->Cores) return false;
    const auto k = static_cast<std::size_t>(Next++);
    row.ProcessorTime = Cpu->Idle[k];
    row.TimeStamp = Cpu->Clock[k];
    return true;
}

// --- the autostart store

std::string MemoryRunStore::ReadString(RegistryLocation location, const std::string& keyPath,
                                       const std::string& name)
{
    const auto it = Values.find({location, keyPath, name});
    return it == Values.end() ? std::string{} : it->second;
}

void MemoryRunStore::WriteString(RegistryLocation location, const std::string& keyPath,
                                 const std::string& name, const std::string& text)
{
    Values[{location, keyPath, name}] = text;
}

bool MemoryRunStore::DeleteValue(RegistryLocation location, const std::string& keyPath,
                                 const std::string& name)
{
    return Values.erase({location, keyPath, name}) != 0;
}

std::optional<std::string> MemoryRunStore::UserEntry() const
{
    const auto it = Values.find({RegistryLocation::CurrentUser, RunKeyPathFor(AutoRunKind::Run), "Sorvane"});
    if (it == Values.end()) return std::nullopt;
    return it->second;
}

// --- the harness

MainWindowHarness::MainWindowHarness(int cores) : Cpu(std::make_shared<ScriptedProcessor>(cores)) {}

MainWindowHarness::~MainWindowHarness()
{
    Form_.reset();
    // Whatever the window queued (a deferred delete, the end of the program) is done with now.
    QCoreApplication::processEvents();
}

std::string MainWindowHarness::SettingsFolder() const
{
    return Documents.path().toStdString() + "/" + SiteWord() + "/Sorvane/";
}

std::string MainWindowHarness::SettingsFilePath() const
{
    return SettingsFolder() + SettingsFileName;
}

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
    if (!out) throw std::runtime_error("cannot write " + SettingsFilePath());
}

std::optional<std::vector<unsigned char>> MainWindowHarness::SettingsFileBytes() const
{
    std::ifstream in(SettingsFilePath(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool MainWindowHarness::Start()
{
    Create();
    return Form_->FormCreate();
}

void MainWindowHarness::Create()
{
    MainWindowServices s;
    s.ConnectPerformanceService = [cpu = Cpu]() -> std::unique_ptr<CounterRowSource> {
        return std::make_unique<ScriptedSource>(cpu);
    };
    s.DocumentsFolder = [this] {
        return NoDocumentsFolder ? std::string{} : Documents.path().toStdString();
    };
    s.ScreenSize = [this] { return Screen; };
    s.DesktopRect = [this] { return Desktop; };
    s.AutostartStore = Store;
    s.ExeName = "/opt/sorvane/bin/sorvane";
    s.Beep = [this] { ++Calls.Beeps; };
    s.ShowErrorReport = [this](const QString& text) { Calls.ErrorReports << text; };
    s.ShowErrorDialog = [this](const QString& text) { Calls.ErrorDialogs << text; };
    s.OpenPage = [this](std::string_view page) { Calls.Pages.emplace_back(page); };
    s.StartupPauseMs = 0;
    Form_ = std::make_unique<MainWindow>(std::move(s));
}

QAction* MainWindowHarness::Item(const char* objectName) const
{
    QAction* item = Form_->PopupMenu()->findChild<QAction*>(QString::fromLatin1(objectName));
    if (!item) throw std::runtime_error(std::string("no menu item ") + objectName);
    return item;
}

QString MainWindowHarness::CheckedIn(const char* submenuName) const
{
    const QMenu* submenu = Form_->PopupMenu()->findChild<QMenu*>(QString::fromLatin1(submenuName));
    if (!submenu) throw std::runtime_error(std::string("no submenu ") + submenuName);
    QString checked;
    for (const QAction* item : submenu->actions())
        if (item->isChecked()) checked += (checked.isEmpty() ? "" : "+") + item->text();
    return checked;
}

std::map<QString, bool> MainWindowHarness::Marks() const
{
    std::map<QString, bool> marks;
    for (const QAction* item : Form_->PopupMenu()->findChildren<QAction*>())
        if (item->isCheckable()) marks[item->objectName()] = item->isChecked();
    return marks;
}

void MainWindowHarness::Trigger(const char* objectName)
{
    // As a click does it: the menu opens, then the item fires.
    QMetaObject::invokeMethod(Form_->PopupMenu(), "aboutToShow");
    Item(objectName)->trigger();
}

void MainWindowHarness::Tick(int count)
{
    for (int i = 0; i < count; ++i) QMetaObject::invokeMethod(Form_->FrameTimer(), "timeout");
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

QRect MainWindowHarness::ViewRect(int core) const
{
    const GaugeView* view = Form_->GaugeAt(core);
    return view ? view->Geometry() : QRect();
}

QImage Region(const QImage& image, const QRect& area)
{
    return image.copy(area).convertToFormat(QImage::Format_ARGB32);
}

int MaxChannelDifference(const QImage& a, const QImage& b)
{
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
    QImage face = Bitmap32List1()[withScale ? DialScale : DialPlain].Picture.convertToFormat(QImage::Format_RGB32);
    if (coreLabel >= 0) DrawCoreLabel(face, coreLabel);
    return face;
}

const QImage& ListImage(PictureIndex index)
{
    return Bitmap32List1()[static_cast<std::size_t>(index)].Picture;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return MaxChannelDifference(a, b) == 0;
}

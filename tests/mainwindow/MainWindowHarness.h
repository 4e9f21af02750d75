#pragma once
// The Qt main window on its own: the gadget's system ports are a processor whose load each test
// scripts, the real settings file in a private documents folder and an in-memory autostart
// store; its desktop services are a screen of the test's choosing and recorders for every beep,
// message, page and pause. The gadget's decisions have tests of their own (gadget_tests); these
// look at what the window makes of them.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compositor/GaugeCell.h"
#include "desktop/qt/MainWindow.h"
#include "resources/ArtworkManifest.h"
#include "settings/GaugeSettings.h"
#include "tests/behaviour/FakeDesktop.h"

inline constexpr const char* WindowTestProgramPath = "/opt/sorvane/bin/sorvane";

struct Recorded {
    int Beeps = 0;
    QStringList ErrorReports;
    QStringList ErrorDialogs;
    std::vector<std::string> Addresses;
    std::vector<std::string> LogReports;
    std::vector<int> Pauses;
};

class MainWindowHarness {
public:
    explicit MainWindowHarness(int cores = 4);
    ~MainWindowHarness();

    // Before Start: what the window will find.
    QList<QRect> Monitors{QRect(0, 0, 1920, 1080)};
    int PrimaryMonitor = 0;
    bool NoDocumentsFolder = false;
    // The look the window is built from; without one, the screen's.
    std::optional<MainWindowLook> Look;
    void WriteSettingsFile(const GaugeSettings& settings);
    void WriteSettingsBytes(const std::vector<unsigned char>& bytes);

    // Creates the window without starting it, or creates it and runs the start-up.
    void Create();
    StartOutcome Start();

    MainWindow& Window() { return *window_; }
    // The window goes as a killed process would take it: no close request, nothing saved.
    void DestroyWindow() { window_.reset(); }

    QAction* Item(MenuItem item) const { return window_->MenuAction(item); }
    QMenu* Submenu(int index) const;
    // The checked items of a submenu, by caption, joined with '+'; empty when none is checked.
    QString CheckedIn(int submenu) const;
    // As a click does it: the menu opens, then the item fires.
    void Trigger(MenuItem item);

    // One frame, as if the frame timer had fired.
    void Tick(int count = 1);
    // Lets queued work run, ticks of a running frame timer included.
    static void Pump(int milliseconds = 0);
    // Lets the queued end of the program (if any) arrive; true when it asked the loop to end.
    bool QuitRequested(int milliseconds = 50);

    std::string SettingsFolder() const;
    std::string SettingsFilePath() const;
    std::optional<std::vector<unsigned char>> SettingsFileBytes() const;

    std::shared_ptr<ScriptedProcessor> Cpu;
    std::shared_ptr<MemoryStartEntries> Store = std::make_shared<MemoryStartEntries>();
    Recorded Calls;
    QTemporaryDir Documents;

private:
    std::unique_ptr<MainWindow> window_;
};

// The part of a picture inside a rectangle, as straight-alpha ARGB for comparing.
QImage Region(const QImage& image, const QRect& area);
// The largest difference of any channel between two pictures of equal size.
int MaxChannelDifference(const QImage& a, const QImage& b);
// A dial face as a new view gets it: with or without the scale, with core label i (none for -1).
QImage FreshFace(bool withScale, int coreLabel);
const QImage& ListImage(PictureIndex index);
bool SamePixels(const QImage& a, const QImage& b);
// Gauge i of the window as its board shows it: the compositor's gauge, its cell in window pixels
// and its face with the gauge's own texts.
const GaugeCell& GaugeOf(const MainWindow& window, int i);
QRect CellOf(const MainWindow& window, int i);
QImage FaceOf(const MainWindow& window, int i);

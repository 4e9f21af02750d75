#pragma once
// The main window on its own, fed by fakes: a processor whose load each test scripts, a private
// documents folder, a screen and desktop of the test's choosing, an in-memory autostart store,
// and recorders for every beep, message and page the window asks for.
#include <QAction>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/qt/MainWindow.h"
#include "resources/ArtworkManifest.h"
#include "interaction/RunEntryStore.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"

// The processor as the window's counter source sees it. Every sample advances each core's clock
// by one second and its idle time by the share that the core's current load leaves idle.
struct ScriptedProcessor {
    explicit ScriptedProcessor(int cores) { SetCoreCount(cores); }

    void SetCoreCount(int cores);
    // Percent busy per core from the next sample on; missing cores are idle.
    void SetLoad(std::vector<double> percent);
    void SetAllLoad(double percent);

    // While set, every sample fails with this text.
    std::optional<std::string> Failure;
    int Samples = 0;

    int Cores = 0;
    std::vector<double> Load;
    std::vector<double> Idle;
    std::vector<double> Clock;
};

class ScriptedSource : public CounterRowSource {
public:
    explicit ScriptedSource(std::shared_ptr<ScriptedProcessor> cpu) : Cpu(std::move(cpu)) {}
    void StartSample() override;
    bool NextRow(CounterRow& row) override;

private:
    std::shared_ptr<ScriptedProcessor> Cpu;
    int Next = 0;
};

// Keeps start entries in memory; every key path exists.
class MemoryRunStore : public RunEntryStore {
public:
    using Key = std::tuple<RegistryLocation, std::string, std::string>;
    std::map<Key, std::string> Values;

    std::string ReadString(RegistryLocation location, const std::string& keyPath,
                           const std::string& name) override;
    void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) override;

    // The user's "Sorvane" entry under the Run key, if there is one.
    std::optional<std::string> UserEntry() const;
};

struct Recorded {
    int Beeps = 0;
    QStringList ErrorReports;
    QStringList ErrorDialogs;
    std::vector<std::string> Pages;
};

class MainWindowHarness {
public:
    explicit MainWindowHarness(int cores = 4);
    ~MainWindowHarness();

    // Before Start: what the window will find.
    QSize Screen{1920, 1080};
    QRect Desktop{0, 0, 1920, 1080};
    bool NoDocumentsFolder = false;
    void WriteSettingsFile(const GaugeSettings& settings);
    void WriteSettingsBytes(const std::vector<unsigned char>& bytes);

    // Creates the window without starting it.
    void Create();
    // Creates the window and runs its start-up; returns what FormCreate returned.
    bool Start();

    MainWindow& Form() { return *Form_; }
    // The window goes as a killed process would take it: no close request, nothing saved.
    void DestroyWindow() { Form_.reset(); }
    QAction* Item(const char* objectName) const;
    // The checked item of a submenu, by caption; empty when none is checked.
    QString CheckedIn(const char* submenuName) const;
    // Every checkable item's mark, keyed by object name.
    std::map<QString, bool> Marks() const;
    void Trigger(const char* objectName);

    // One frame, as if the frame timer had fired.
    void Tick(int count = 1);
    // Lets queued work run, ticks of a running frame timer included.
    static void Pump(int milliseconds = 0);
    // Lets the queued end of the program (if any) arrive; true when it asked the loop to end.
    bool QuitRequested(int milliseconds = 50);

    std::string SettingsFolder() const;
    std::string SettingsFilePath() const;
    std::optional<std::vector<unsigned char>> SettingsFileBytes() const;

    QRect ViewRect(int core) const;

    std::shared_ptr<ScriptedProcessor> Cpu;
    std::shared_ptr<MemoryRunStore> Store = std::make_shared<MemoryRunStore>();
    Recorded Calls;
    QTemporaryDir Documents;

private:
    std::unique_ptr<MainWindow> Form_;
};

// The part of a picture inside a rectangle, as straight-alpha ARGB for comparing.
QImage Region(const QImage& image, const QRect& area);
// The largest difference of any channel between two pictures of equal size.
int MaxChannelDifference(const QImage& a, const QImage& b);
// A dial face as a new view gets it: with or without the scale, with core label i (none for -1).
QImage FreshFace(bool withScale, int coreLabel);
const QImage& ListImage(PictureIndex index);
bool SamePixels(const QImage& a, const QImage& b);

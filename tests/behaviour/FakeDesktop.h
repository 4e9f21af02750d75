#pragma once
// Stand-ins for everything the gadget talks to: a desktop that records every call, a processor
// whose load each test scripts, a settings store that keeps the file's real bytes in memory,
// and start entries. Plain C++, so that the gadget's tests need no toolkit.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/Desktop.h"
#include "behaviour/SystemPorts.h"
#include "interaction/StartEntries.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"
#include "settings/SettingsCodec.h"

// What one gauge was last told.
struct GaugeRecord {
    int Builds = 0;          // BuildGauge calls
    int FaceRedraws = 0;     // RedrawGaugeFace calls
    bool WithScale = false;  // of the latest face
    int CoreLabel = -1;
    bool StartingUsage = false;
    bool Placed = false;
    PixelRect Cell{};
    double Scale = 0.0;
    int NeedleDraws = 0;
    float Angle = 60.0f;
    int Band = 1;
    int BandLoads = 0;  // needle draws that took a band's pictures
    int Readouts = 0;
    bool NumberShown = false;  // the face carries a usage number now
    Percentage Number = 0.0L;
};

// The gauges' calls are recorded with the window's, in one log, as the gadget makes them.
class FakeDesktop : public Desktop, private GaugeDisplay {
public:
    FakeDesktop();

    // --- what the gadget finds
    // One 1920 x 1080 screen unless a test sets others.
    MonitorSet MonitorSetup{{PixelRect{0, 0, 1920, 1080}}, 0};
    double WindowScale = 1.0;
    // The window's first layout until the gadget moves or resizes it.
    PixelRect Window{0, 0, 577, 532};

    // --- what it was told
    int Shows = 0;
    int Minimizes = 0;
    int Restores = 0;
    int Layouts = 0;
    WindowLayout Layout{};
    std::optional<std::uint8_t> Opacity;
    std::optional<bool> StayOnTop;
    int Foregrounds = 0;
    std::vector<int> UsageFigures;
    bool InputStopped = false;
    std::array<bool, MenuItemCount> Marks{};
    std::array<std::string, MenuItemCount> Captions{};
    int GaugeSets = 0;  // CreateGauges calls
    std::vector<GaugeRecord> Gauges;
    // The fake clock the gadget reads, in milliseconds; the rig moves it on.
    long long ClockMs = 0;
    bool TimerRunning = false;
    long long TimerDue = 0;  // when the running timer fires next
    int TimerInterval = 0;
    int TimerStarts = 0;
    int Frames = 0;
    int Beeps = 0;
    std::vector<std::string> ErrorReports;
    std::vector<std::string> ErrorDialogs;
    std::vector<std::string> Addresses;
    bool BrowserAvailable = true;  // whether a browser or a handler can be started to show a page
    std::vector<std::string> LogReports;
    int AboutShows = 0;
    std::vector<int> Pauses;
    int Quits = 0;
    int ExitStatus = 0;     // of the latest Quit or EndNow
    int ImmediateEnds = 0;  // EndNow calls
    int ImmediateEndStatus = 0;

    // Every call in order, as its name and its main arguments ("StartFrameTimer 100").
    std::vector<std::string> Log;
    // Calls that change the gauges' set-up or the timer and came between BeginFrame and EndFrame.
    std::vector<std::string> InsideFrame;

    // Runs while an error dialog is open, as the events a modal dialog lets through would.
    std::function<void()> WhileDialogOpen;
    // The next needle draw fails with this text, as a drawing that runs out of memory would.
    std::optional<std::string> FailNextNeedle;

    // The marked items of a submenu.
    std::vector<MenuItem> MarkedIn(int submenu) const;
    bool IsMarked(MenuItem item) const { return Marks[static_cast<std::size_t>(IndexOf(item))]; }
    const std::string& Caption(MenuItem item) const { return Captions[static_cast<std::size_t>(IndexOf(item))]; }
    // How many logged calls begin with name.
    int Count(std::string_view name) const;
    // The calls logged from position `from` on.
    std::vector<std::string> CallsSince(std::size_t from) const;

    // Desktop
    MonitorSet Monitors() override { return MonitorSetup; }
    double Scale() override { return WindowScale; }
    PixelRect WindowRect() override { return Window; }
    void ApplyLayout(const WindowLayout& layout) override;
    void MoveWindow(int left, int top) override;
    void ShowWindow() override;
    void MinimizeWindow() override;
    void RestoreWindow() override;
    void SetOpacity(std::uint8_t alpha) override;
    void SetStayOnTop(bool onTop) override;
    void BringToForeground() override;
    void ShowUsageFigure(int percent) override;
    void StopInput() override;
    void SetMenuMark(MenuItem item, bool marked) override;
    void SetMenuCaption(MenuItem item, const std::string& caption) override;
    GaugeDisplay& GaugesOnScreen() override { return *this; }
    // GaugeDisplay
    void CreateGauges(int count) override;
    void BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage) override;
    void RedrawGaugeFace(int gauge, bool withScale, int coreLabel) override;
    void PlaceGauge(int gauge, const PixelRect& cell, double scale) override;
    void ShowNeedle(int gauge, float angle, int band, bool bandChanged) override;
    void ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value) override;
    void BeginFrame() override;
    void EndFrame() override;
    // Desktop
    void StartFrameTimer(int intervalMs) override;
    void StopFrameTimer() override;
    void Beep() override;
    void ShowErrorReport(const std::string& text) override;
    void ShowErrorDialog(const std::string& text) override;
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
    void ShowAboutWindow() override;
    void Pause(int milliseconds) override;
    void ReportToLog(const std::string& text) override;
    void Quit(int exitStatus) override;
    void EndNow(int exitStatus) override;

private:
    void Record(std::string call, bool changesSetUp = false);
    GaugeRecord& Gauge(int gauge);
    bool inFrame_ = false;
};

// The processor as the gadget's counter source sees it. Every sample advances each core's clock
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
    explicit ScriptedSource(std::shared_ptr<ScriptedProcessor> cpu) : cpu_(std::move(cpu)) {}
    void StartSample() override;
    bool NextRow(CounterRow& row) override;

private:
    std::shared_ptr<ScriptedProcessor> cpu_;
    int next_ = 0;
};

// The settings file as bytes in memory, read and written with the file's own codec.
class MemorySettingsStorage : public SettingsStorage {
public:
    // The file as a previous run left it; none when there is no file.
    std::optional<std::vector<std::uint8_t>> File;
    // Prepare answers with this text, as when there is no documents folder.
    std::optional<std::string> NoFolderText;
    // Save throws with this text and leaves the file as it was.
    std::optional<std::string> SaveFailure;
    int Prepares = 0;
    int Loads = 0;
    int Saves = 0;

    void Keep(const GaugeSettings& settings);
    // The 19 bytes a save would write for these settings.
    static std::vector<std::uint8_t> BytesOf(const GaugeSettings& settings);

    std::optional<std::string> Prepare() override;
    void Load(GaugeSettings& settings) override;
    void Save(const GaugeSettings& settings) override;
};

// Keeps this user's and a system-wide start entry in memory; the system-wide one is the system's,
// as with the autostart folders.
class MemoryStartEntries : public StartEntries {
public:
    std::map<EntryPlace, std::string> Values;
    // While set, writing and removing fail with this text, as an unwritable folder makes them.
    std::optional<std::string> Failure;

    bool CanHideSystemWide() const override { return true; }
    std::string Program(EntryPlace place) override;
    void Write(EntryPlace place, const std::string& program) override;
    bool Remove(EntryPlace place) override;

    // This user's entry, if there is one.
    std::optional<std::string> UserEntry() const;
};

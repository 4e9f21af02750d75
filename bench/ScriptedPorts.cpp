/*
 * Builds the surroundings of a benchmarked main window: scripted processor counters, saved
 * settings, and desktop services without pop-ups. ScriptedPorts first writes the settings into the
 * given folder, then returns ports whose settings storage points at that same folder. The counter
 * source is made later, when ConnectCounters is called, and each call starts a new script at its
 * first sample. A reader calls StartSample, then NextRow until it returns false.
 */
#include "bench/ScriptedPorts.h"

#include <QtGlobal>

#include <vector>

#include "bench/LoadScript.h"
#include "interaction/StartEntries.h"
#include "linux/DocumentsFolder.h"
#include "linux/PosixFiles.h"
#include "sampling/CoreCounters.h"

namespace {

// Keeps a running idle total for each core beside one common clock, so a load shows as the
// difference between two samples.
class ScriptedProcessor final : public CounterRowSource {
public:
    ScriptedProcessor(int cores, bool steady) : Cores(cores), Steady(steady), Idle(static_cast<std::size_t>(cores), 0.0)
    {
    }

    void StartSample() override
    {
        constexpr double second = 1.0e7;  // 100-ns units
        Clock += second;
        for (int i = 0; i < Cores; ++i) {
            const double load = ScriptedLoad(Steady ? 0 : Sample, i);
            // At load 25 the idle total grows by 7.5e6 while the clock grows by 1.0e7, so a reader
            // finds the core 75 % idle.
            Idle[static_cast<std::size_t>(i)] += second * (100.0 - load) / 100.0;
        }
        ++Sample;
        Next = 0;
    }

    bool NextRow(CounterRow& row) override
    {
        if (Next >= Cores) return false;
        row.IdleTime = Idle[static_cast<std::size_t>(Next++)];
        row.TimeStamp = Clock;
        return true;
    }

private:
    int Cores;
    bool Steady;
    std::vector<double> Idle;
    double Clock = 5.0e9;
    int Sample = 0;
    int Next = 0;
};

// The benchmark must never touch the user's real autostart entries.
class NoStartEntries final : public StartEntries {
public:
    bool CanHideSystemWide() const override { return false; }
    std::string Program(EntryPlace) override { return {}; }
    void Write(EntryPlace, const std::string&) override {}
    bool Remove(EntryPlace) override { return false; }
};

}  // namespace

SystemPorts ScriptedPorts(const DisplayCase& which, const std::string& folder)
{
    GaugeSettings settings;
    settings.LayoutRows = ChoiceOn;  // rows keep even 64 gauges on an ordinary screen
    settings.Opacity = 255;
    settings.AutoRunEnabled = 0;
    settings.StayOnTop = 0;
    // The cast keeps eight bits, so Fps must not exceed 255.
    settings.FramesPerSecond = static_cast<std::uint8_t>(which.Fps);
    settings.GrayHand = ChoiceOff;  // coloured needles change pictures at the bands
    settings.SmallSize = which.Small ? ChoiceOn : ChoiceOff;
    settings.ProcessorMode = which.ProcessorMode ? ChoiceOn : ChoiceOff;
    settings.WindowLeft = 0;
    settings.WindowTop = 0;
    settings.ShowNumber = 1;
    settings.ShowScale = 1;
    settings.ShowUsage = 1;
    PosixFiles files;
    SettingsFile file(files);
    file.PrepareSettingsFolder(folder);
    file.SaveSettings(settings);

    // Copied out so that the factory below can still run after which is gone.
    const int cores = which.Cores;
    const bool steady = which.Steady;
    SystemPorts ports;
    ports.ConnectCounters = [cores, steady]() -> std::unique_ptr<CounterRowSource> {
        return std::make_unique<ScriptedProcessor>(cores, steady);
    };
    ports.Settings = DocumentsSettingsStorage([folder] { return folder; });
    ports.Autostart = std::make_shared<NoStartEntries>();
    ports.ProgramPath = "/usr/bin/true";
    ports.StartupPauseMs = 0;
    return ports;
}

MainWindowServices QuietServices()
{
    MainWindowServices services = QtDesktopServices();
    // Only these four services are replaced; the rest stay those of QtDesktopServices. The two
    // openers report success without opening anything.
    services.ShowErrorReport = [](const QString& text) { qWarning("error report: %s", qPrintable(text)); };
    services.ShowErrorDialog = [](const QString& text) { qWarning("error dialog: %s", qPrintable(text)); };
    services.StartBrowser = [](const std::string&) { return true; };
    services.OpenWithDesktop = [](const std::string&) { return true; };
    return services;
}

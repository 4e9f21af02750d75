#include "tests/behaviour/FakeDesktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// --- the desktop

FakeDesktop::FakeDesktop()
{
    for (const MenuEntry& entry : MenuItems) captions[static_cast<std::size_t>(IndexOf(entry.Item))] = MenuCaption(entry.Item);
}

void FakeDesktop::Record(std::string call, bool changesSetUp)
{
    if (changesSetUp && inFrame_) insideFrame.push_back(call);
    log.push_back(std::move(call));
}

GaugeRecord& FakeDesktop::Gauge(int gauge)
{
    // A gauge the gadget never created is a fault of its own, not a record to grow.
    if (gauge < 0 || gauge >= static_cast<int>(gauges.size()))
        throw std::out_of_range("gauge " + std::to_string(gauge) + " was never created");
    return gauges[static_cast<std::size_t>(gauge)];
}

std::vector<MenuItem> FakeDesktop::MarkedIn(int submenu) const
{
    std::vector<MenuItem> marked;
    for (const MenuEntry& entry : MenuItems)
        if (entry.Submenu == submenu && IsMarked(entry.Item)) marked.push_back(entry.Item);
    return marked;
}

int FakeDesktop::Count(std::string_view name) const
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [name](const std::string& call) {
        return call.compare(0, name.size(), name) == 0 &&
               (call.size() == name.size() || call[name.size()] == ' ');
    }));
}

std::vector<std::string> FakeDesktop::CallsSince(std::size_t from) const
{
    if (from >= log.size()) return {};
    return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(from), log.end());
}

void FakeDesktop::ApplyLayout(const WindowLayout& newLayout)
{
    Record("ApplyLayout " + std::to_string(newLayout.WindowWidth) + "x" + std::to_string(newLayout.WindowHeight), true);
    ++layouts;
    layout = newLayout;
    window.Width = newLayout.WindowWidth;
    window.Height = newLayout.WindowHeight;
}

void FakeDesktop::MoveWindow(int left, int top)
{
    Record("MoveWindow " + std::to_string(left) + "," + std::to_string(top));
    window.Left = left;
    window.Top = top;
}

void FakeDesktop::ShowWindow()
{
    Record("ShowWindow");
    ++shows;
}

void FakeDesktop::RestoreWindow()
{
    Record("RestoreWindow");
    ++restores;
}

void FakeDesktop::MinimizeWindow()
{
    Record("MinimizeWindow");
    ++minimizes;
}

void FakeDesktop::SetOpacity(std::uint8_t alpha)
{
    Record("SetOpacity " + std::to_string(alpha));
    opacity = alpha;
}

void FakeDesktop::SetStayOnTop(bool onTop)
{
    Record(onTop ? "SetStayOnTop on" : "SetStayOnTop off");
    stayOnTop = onTop;
}

void FakeDesktop::BringToForeground()
{
    Record("BringToForeground");
    ++foregrounds;
}

void FakeDesktop::SetUsageText(const std::string& text)
{
    Record("SetUsageText " + text);
    usageTexts.push_back(text);
}

void FakeDesktop::StopInput()
{
    Record("StopInput");
    inputStopped = true;
}

void FakeDesktop::SetMenuMark(MenuItem item, bool marked)
{
    Record("SetMenuMark " + std::string(EntryOf(item).Name) + (marked ? " on" : " off"));
    marks[static_cast<std::size_t>(IndexOf(item))] = marked;
}

void FakeDesktop::SetMenuCaption(MenuItem item, const std::string& caption)
{
    Record("SetMenuCaption " + std::string(EntryOf(item).Name) + " " + caption);
    captions[static_cast<std::size_t>(IndexOf(item))] = caption;
}

void FakeDesktop::CreateGauges(int count)
{
    Record("CreateGauges " + std::to_string(count), true);
    ++gaugeSets;
    gauges.assign(static_cast<std::size_t>(count), GaugeRecord{});
}

void FakeDesktop::BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage)
{
    Record("BuildGauge " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    ++record.builds;
    record.withScale = withScale;
    record.coreLabel = coreLabel;
    record.startingUsage = startingUsage;
    record.numberShown = startingUsage;
    record.number = 0.0L;
    record.angle = 60.0f;
    record.band = 1;
}

void FakeDesktop::RedrawGaugeFace(int gauge, bool withScale, int coreLabel)
{
    Record("RedrawGaugeFace " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    ++record.faceRedraws;
    record.withScale = withScale;
    record.coreLabel = coreLabel;
    record.numberShown = false;
}

void FakeDesktop::PlaceGauge(int gauge, const PixelRect& cell, double scale)
{
    Record("PlaceGauge " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    record.placed = true;
    record.cell = cell;
    record.scale = scale;
}

void FakeDesktop::ShowNeedle(int gauge, float angle, int band, bool bandChanged)
{
    Record("ShowNeedle " + std::to_string(gauge));
    if (failNextNeedle) {
        const std::string text = *failNextNeedle;
        failNextNeedle.reset();
        throw std::runtime_error(text);
    }
    GaugeRecord& record = Gauge(gauge);
    ++record.needleDraws;
    record.angle = angle;
    if (bandChanged) {
        ++record.bandLoads;
        record.band = band;
    }
}

void FakeDesktop::ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value)
{
    Record("ShowUsageReadout " + std::to_string(gauge));
    GaugeRecord& record = Gauge(gauge);
    ++record.readouts;
    if (erase) record.numberShown = false;
    if (draw) {
        record.numberShown = true;
        record.number = value;
    }
}

void FakeDesktop::BeginFrame()
{
    Record("BeginFrame");
    inFrame_ = true;
}

void FakeDesktop::EndFrame()
{
    Record("EndFrame");
    inFrame_ = false;
    ++frames;
}

void FakeDesktop::StartFrameTimer(int intervalMs)
{
    Record("StartFrameTimer " + std::to_string(intervalMs), true);
    timerRunning = true;
    timerDue = clockMs + intervalMs;
    timerInterval = intervalMs;
    ++timerStarts;
}

void FakeDesktop::StopFrameTimer()
{
    Record("StopFrameTimer", true);
    timerRunning = false;
}

void FakeDesktop::Beep()
{
    Record("Beep");
    ++beeps;
}

void FakeDesktop::ShowErrorReport(const std::string& text)
{
    Record("ShowErrorReport " + text);
    errorReports.push_back(text);
}

void FakeDesktop::ShowErrorDialog(const std::string& text)
{
    Record("ShowErrorDialog " + text);
    errorDialogs.push_back(text);
    if (whileDialogOpen) whileDialogOpen();
}

bool FakeDesktop::StartBrowser(const std::string& address)
{
    Record("OpenWebAddress " + address);
    addresses.push_back(address);
    return browserAvailable;
}

bool FakeDesktop::OpenWithDesktop(const std::string& address)
{
    Record("OpenWithDesktop " + address);
    return browserAvailable;
}

void FakeDesktop::ShowAboutWindow()
{
    Record("ShowAboutWindow");
    ++aboutShows;
}

void FakeDesktop::Pause(int milliseconds)
{
    Record("Pause " + std::to_string(milliseconds));
    pauses.push_back(milliseconds);
}

void FakeDesktop::ReportToLog(const std::string& text)
{
    Record("ReportToLog " + text);
    logReports.push_back(text);
}

void FakeDesktop::Quit(int status)
{
    Record("Quit");
    ++quits;
    exitStatus = status;
}

void FakeDesktop::EndNow(int status)
{
    Record("EndNow");
    ++immediateEnds;
    immediateEndStatus = status;
    exitStatus = status;
}

// --- the processor

void ScriptedProcessor::SetCoreCount(int count)
{
    cores = count;
    load.assign(static_cast<std::size_t>(count), 0.0);
    idle.assign(static_cast<std::size_t>(count), 0.0);
    // Not zero, so that even the first reading differs from an empty record.
    clock.assign(static_cast<std::size_t>(count), 5.0e9);
}

void ScriptedProcessor::SetLoad(std::vector<double> percent)
{
    percent.resize(static_cast<std::size_t>(cores), 0.0);
    load = std::move(percent);
}

void ScriptedProcessor::SetAllLoad(double percent)
{
    std::fill(load.begin(), load.end(), percent);
}

void ScriptedSource::StartSample()
{
    ++cpu_->samples;
    if (cpu_->failure) throw SampleError(*cpu_->failure);
    constexpr double second = 1.0e7;  // 100-ns units
    for (std::size_t k = 0; k < static_cast<std::size_t>(cpu_->cores); ++k) {
        cpu_->clock[k] += second;
        cpu_->idle[k] += second * (100.0 - cpu_->load[k]) / 100.0;
    }
    next_ = 0;
}

bool ScriptedSource::NextRow(CounterRow& row)
{
    if (next_ >= cpu_->cores) return false;
    const auto k = static_cast<std::size_t>(next_++);
    row.IdleTime = cpu_->idle[k];
    row.TimeStamp = cpu_->clock[k];
    return true;
}

// --- the settings file

std::vector<std::uint8_t> MemorySettingsStorage::BytesOf(const GaugeSettings& settings)
{
    const SettingsBytes bytes = EncodeSettings(settings);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void MemorySettingsStorage::Keep(const GaugeSettings& settings)
{
    file = BytesOf(settings);
}

std::optional<std::string> MemorySettingsStorage::Prepare()
{
    ++prepares;
    return noFolderText;
}

void MemorySettingsStorage::Load(GaugeSettings& settings)
{
    ++loads;
    settings = GaugeSettings{};
    if (file) DecodeSettings(*file, settings);
    ValidateSettings(settings);
}

void MemorySettingsStorage::Save(const GaugeSettings& settings)
{
    ++saves;
    if (saveFailure) throw std::runtime_error(*saveFailure);
    file = BytesOf(settings);
}

// --- the start entries

std::string MemoryStartEntries::Program(EntryPlace place)
{
    const auto it = values.find(place);
    return it == values.end() ? std::string{} : it->second;
}

void MemoryStartEntries::Write(EntryPlace place, const std::string& program)
{
    if (failure) throw std::runtime_error(*failure);
    values[place] = program;
}

bool MemoryStartEntries::Remove(EntryPlace place)
{
    if (failure) throw std::runtime_error(*failure);
    return values.erase(place) != 0;
}

std::optional<std::string> MemoryStartEntries::UserEntry() const
{
    const auto it = values.find(EntryPlace::ThisUser);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

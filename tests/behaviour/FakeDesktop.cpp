/*
 * Records what the gadget under test asks of its surroundings and feeds it scripted input. A
 * desktop call first goes through Record into one ordered Log, then updates the public fields or
 * the gauge record that tests read back. The scripted processor is shared state: a test sets its
 * load, and the source advances its counters on StartSample and hands them out row by row through
 * NextRow. Settings are kept as encoded bytes and start entries in a map, both with failures that
 * a test can switch on.
 */
#include "tests/behaviour/FakeDesktop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// --- the desktop

FakeDesktop::FakeDesktop()
{
    // Captions begin as MenuCaption gives them, while Marks begin all false, so a mark seen by a
    // test was set through SetMenuMark.
    for (const MenuEntry& entry : MenuItems)
        Captions[static_cast<std::size_t>(IndexOf(entry.Item))] = MenuCaption(entry.Item);
}

void FakeDesktop::Record(std::string call, bool changesSetUp)
{
    // The copy for InsideFrame has to be taken before the next line moves the string into Log.
    if (changesSetUp && inFrame_) InsideFrame.push_back(call);
    Log.push_back(std::move(call));
}

// Callers log before they look the gauge up, so a call for a missing gauge is still in Log when
// this throws. The reference holds only until CreateGauges replaces the vector.
GaugeRecord& FakeDesktop::Gauge(int gauge)
{
    // A gauge the gadget never created is a fault of its own, not a record to grow.
    if (gauge < 0 || gauge >= static_cast<int>(Gauges.size()))
        throw std::out_of_range("gauge " + std::to_string(gauge) + " was never created");
    return Gauges[static_cast<std::size_t>(gauge)];
}

// The result follows the order of MenuItems, not the order in which the marks were set.
std::vector<MenuItem> FakeDesktop::MarkedIn(int submenu) const
{
    std::vector<MenuItem> marked;
    for (const MenuEntry& entry : MenuItems)
        if (entry.Submenu == submenu && IsMarked(entry.Item)) marked.push_back(entry.Item);
    return marked;
}

int FakeDesktop::Count(std::string_view name) const
{
    return static_cast<int>(std::count_if(Log.begin(), Log.end(), [name](const std::string& call) {
        // The name must end where the call ends or at a space, so "ShowUsage" does not count
        // "ShowUsageFigure 5". A call shorter than name already fails the comparison, which keeps
        // the index in range.
        return call.compare(0, name.size(), name) == 0 && (call.size() == name.size() || call[name.size()] == ' ');
    }));
}

std::vector<std::string> FakeDesktop::CallsSince(std::size_t from) const
{
    // A position at or past the end gives an empty list; without this check the iterator below
    // could start beyond the end.
    if (from >= Log.size()) return {};
    return std::vector<std::string>(Log.begin() + static_cast<std::ptrdiff_t>(from), Log.end());
}

void FakeDesktop::ApplyLayout(const WindowLayout& newLayout)
{
    Record("ApplyLayout " + std::to_string(newLayout.WindowWidth) + "x" + std::to_string(newLayout.WindowHeight), true);
    ++Layouts;
    Layout = newLayout;
    // Only the size changes. Left and Top stay, so the window keeps its top left corner through a
    // layout.
    Window.Width = newLayout.WindowWidth;
    Window.Height = newLayout.WindowHeight;
}

void FakeDesktop::MoveWindow(int left, int top)
{
    Record("MoveWindow " + std::to_string(left) + "," + std::to_string(top));
    Window.Left = left;
    Window.Top = top;
}

void FakeDesktop::ShowWindow()
{
    Record("ShowWindow");
    ++Shows;
}

void FakeDesktop::RestoreWindow()
{
    Record("RestoreWindow");
    ++Restores;
}

void FakeDesktop::MinimizeWindow()
{
    Record("MinimizeWindow");
    ++Minimizes;
}

void FakeDesktop::SetOpacity(std::uint8_t alpha)
{
    // to_string takes the alpha as a number, so 52 is logged as "SetOpacity 52" and not as a
    // character.
    Record("SetOpacity " + std::to_string(alpha));
    Opacity = alpha;
}

void FakeDesktop::SetStayOnTop(bool onTop)
{
    Record(onTop ? "SetStayOnTop on" : "SetStayOnTop off");
    StayOnTop = onTop;
}

void FakeDesktop::BringToForeground()
{
    Record("BringToForeground");
    ++Foregrounds;
}

void FakeDesktop::ShowUsageFigure(int percent)
{
    Record("ShowUsageFigure " + std::to_string(percent));
    UsageFigures.push_back(percent);
}

void FakeDesktop::StopInput()
{
    Record("StopInput");
    InputStopped = true;
}

void FakeDesktop::SetMenuMark(MenuItem item, bool marked)
{
    Record("SetMenuMark " + std::string(EntryOf(item).Name) + (marked ? " on" : " off"));
    Marks[static_cast<std::size_t>(IndexOf(item))] = marked;
}

void FakeDesktop::SetMenuCaption(MenuItem item, const std::string& caption)
{
    Record("SetMenuCaption " + std::string(EntryOf(item).Name) + " " + caption);
    Captions[static_cast<std::size_t>(IndexOf(item))] = caption;
}

void FakeDesktop::CreateGauges(int count)
{
    Record("CreateGauges " + std::to_string(count), true);
    ++GaugeSets;
    // Every record starts afresh, its counters included. A test that wants to know whether the
    // gauges were made again must look at GaugeSets, since Builds would be back at 0.
    Gauges.assign(static_cast<std::size_t>(count), GaugeRecord{});
}

void FakeDesktop::BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage)
{
    Record("BuildGauge " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    ++record.Builds;
    record.WithScale = withScale;
    record.CoreLabel = coreLabel;
    record.StartingUsage = startingUsage;
    // A gauge built with its starting usage carries the number 0 at once, without a
    // ShowUsageReadout call. The needle goes to 60 degrees and band 1, but the draw counters run
    // on.
    record.NumberShown = startingUsage;
    record.Number = 0.0L;
    record.Angle = 60.0f;
    record.Band = 1;
}

void FakeDesktop::RedrawGaugeFace(int gauge, bool withScale, int coreLabel)
{
    Record("RedrawGaugeFace " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    ++record.FaceRedraws;
    record.WithScale = withScale;
    record.CoreLabel = coreLabel;
    // A new face carries no number until a readout draws one. Needle angle and band are left
    // alone, as they are not part of the face.
    record.NumberShown = false;
}

void FakeDesktop::PlaceGauge(int gauge, const PixelRect& cell, double scale)
{
    Record("PlaceGauge " + std::to_string(gauge), true);
    GaugeRecord& record = Gauge(gauge);
    record.Placed = true;
    record.Cell = cell;
    record.Scale = scale;
}

void FakeDesktop::ShowNeedle(int gauge, float angle, int band, bool bandChanged)
{
    Record("ShowNeedle " + std::to_string(gauge));
    if (FailNextNeedle) {
        // The text is copied first because reset destroys it. Resetting before the throw makes the
        // failure happen once; the call is in Log but not in NeedleDraws.
        const std::string text = *FailNextNeedle;
        FailNextNeedle.reset();
        throw std::runtime_error(text);
    }
    GaugeRecord& record = Gauge(gauge);
    ++record.NeedleDraws;
    record.Angle = angle;
    // Band holds the pictures last taken, not the band last passed: with bandChanged false the
    // argument is ignored.
    if (bandChanged) {
        ++record.BandLoads;
        record.Band = band;
    }
}

void FakeDesktop::ShowUsageReadout(int gauge, bool erase, bool draw, Percentage value)
{
    Record("ShowUsageReadout " + std::to_string(gauge));
    GaugeRecord& record = Gauge(gauge);
    ++record.Readouts;
    // Erase comes before draw, so a call with both ends with the new number shown. With neither,
    // only Readouts moves.
    if (erase) record.NumberShown = false;
    if (draw) {
        record.NumberShown = true;
        record.Number = value;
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
    // Calls logged from here on no longer go to InsideFrame, and Frames counts only frames that
    // were ended.
    inFrame_ = false;
    ++Frames;
}

void FakeDesktop::StartFrameTimer(int intervalMs)
{
    Record("StartFrameTimer " + std::to_string(intervalMs), true);
    TimerRunning = true;
    // Due times are on the fake clock: started at 2500 with 100, the timer is due at 2600.
    // Starting it again while it runs puts the due time off.
    TimerDue = ClockMs + intervalMs;
    TimerInterval = intervalMs;
    ++TimerStarts;
}

void FakeDesktop::StopFrameTimer()
{
    Record("StopFrameTimer", true);
    // TimerDue and TimerInterval keep their last values, so they mean something only while
    // TimerRunning is true.
    TimerRunning = false;
}

void FakeDesktop::Beep()
{
    Record("Beep");
    ++Beeps;
}

void FakeDesktop::ShowErrorReport(const std::string& text)
{
    Record("ShowErrorReport " + text);
    ErrorReports.push_back(text);
}

void FakeDesktop::ShowErrorDialog(const std::string& text)
{
    Record("ShowErrorDialog " + text);
    ErrorDialogs.push_back(text);
    // The text is stored first, so the callback already finds this dialog in ErrorDialogs. It runs
    // before the call returns, as events do under a modal dialog.
    if (WhileDialogOpen) WhileDialogOpen();
}

bool FakeDesktop::StartBrowser(const std::string& address)
{
    // Logged as OpenWebAddress, which is the name Count needs for these calls.
    Record("OpenWebAddress " + address);
    Addresses.push_back(address);
    return BrowserAvailable;
}

bool FakeDesktop::OpenWithDesktop(const std::string& address)
{
    // This address is kept in Log only; Addresses holds those given to StartBrowser.
    Record("OpenWithDesktop " + address);
    return BrowserAvailable;
}

void FakeDesktop::ShowAboutWindow()
{
    Record("ShowAboutWindow");
    ++AboutShows;
}

void FakeDesktop::Pause(int milliseconds)
{
    // No time passes: neither the thread nor ClockMs moves, the length is only noted.
    Record("Pause " + std::to_string(milliseconds));
    Pauses.push_back(milliseconds);
}

void FakeDesktop::ReportToLog(const std::string& text)
{
    Record("ReportToLog " + text);
    LogReports.push_back(text);
}

void FakeDesktop::Quit(int status)
{
    Record("Quit");
    ++Quits;
    ExitStatus = status;
}

void FakeDesktop::EndNow(int status)
{
    Record("EndNow");
    ++ImmediateEnds;
    ImmediateEndStatus = status;
    // ExitStatus follows whichever of Quit and EndNow came last, while ImmediateEndStatus is set
    // here alone.
    ExitStatus = status;
}

// --- the processor

void ScriptedProcessor::SetCoreCount(int count)
{
    Cores = count;
    // All three vectors must have Cores elements, because sampling indexes them up to that count.
    // Changing the count also drops the load and the counters gathered so far.
    Load.assign(static_cast<std::size_t>(count), 0.0);
    Idle.assign(static_cast<std::size_t>(count), 0.0);
    // Not zero, so that even the first reading differs from an empty record.
    Clock.assign(static_cast<std::size_t>(count), 5.0e9);
}

void ScriptedProcessor::SetLoad(std::vector<double> percent)
{
    // Extra values are cut off and missing ones become 0: one value of 50 on two cores gives 50
    // and 0.
    percent.resize(static_cast<std::size_t>(Cores), 0.0);
    Load = std::move(percent);
}

void ScriptedProcessor::SetAllLoad(double percent) { std::fill(Load.begin(), Load.end(), percent); }

void ScriptedSource::StartSample()
{
    ++cpu_->Samples;
    // A failed sample is counted, but it throws before any clock moves, so the next good one
    // continues from the old counters.
    if (cpu_->Failure) throw SampleError(*cpu_->Failure);
    constexpr double second = 1.0e7;  // 100-ns units
    for (std::size_t k = 0; k < static_cast<std::size_t>(cpu_->Cores); ++k) {
        cpu_->Clock[k] += second;
        // At a load of 70 the idle time grows by 3.0e6 while the clock grows by 1.0e7, so the
        // differences between two samples give 30% idle.
        cpu_->Idle[k] += second * (100.0 - cpu_->Load[k]) / 100.0;
    }
    next_ = 0;
}

bool ScriptedSource::NextRow(CounterRow& row)
{
    // After the last core the row is left untouched, and the answer stays false until StartSample
    // rewinds next_.
    if (next_ >= cpu_->Cores) return false;
    const auto k = static_cast<std::size_t>(next_++);
    row.IdleTime = cpu_->Idle[k];
    row.TimeStamp = cpu_->Clock[k];
    return true;
}

// --- the settings file

std::vector<std::uint8_t> MemorySettingsStorage::BytesOf(const GaugeSettings& settings)
{
    const SettingsBytes bytes = EncodeSettings(settings);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void MemorySettingsStorage::Keep(const GaugeSettings& settings) { File = BytesOf(settings); }

std::optional<std::string> MemorySettingsStorage::Prepare()
{
    ++Prepares;
    return NoFolderText;
}

void MemorySettingsStorage::Load(GaugeSettings& settings)
{
    ++Loads;
    // Defaults come first so that a missing file still yields full settings; validation comes last
    // so that it also sees what the file held.
    settings = GaugeSettings{};
    if (File) DecodeSettings(*File, settings);
    ValidateSettings(settings);
}

void MemorySettingsStorage::Save(const GaugeSettings& settings)
{
    ++Saves;
    // The throw comes before File is assigned, so the earlier bytes survive. Saves therefore
    // counts attempts, not successes.
    if (SaveFailure) throw std::runtime_error(*SaveFailure);
    File = BytesOf(settings);
}

// --- the start entries

std::string MemoryStartEntries::Program(EntryPlace place)
{
    const auto it = Values.find(place);
    // A missing entry and an empty one look the same here; UserEntry tells them apart.
    return it == Values.end() ? std::string{} : it->second;
}

void MemoryStartEntries::Write(EntryPlace place, const std::string& program)
{
    if (Failure) throw std::runtime_error(*Failure);
    Values[place] = program;
}

bool MemoryStartEntries::Remove(EntryPlace place)
{
    if (Failure) throw std::runtime_error(*Failure);
    // erase returns how many entries went, so the answer is true only if there was one.
    return Values.erase(place) != 0;
}

std::optional<std::string> MemoryStartEntries::UserEntry() const
{
    const auto it = Values.find(EntryPlace::ThisUser);
    if (it == Values.end()) return std::nullopt;
    return it->second;
}

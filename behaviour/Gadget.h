#pragma once
// The gadget's behaviour, whole and apart from any toolkit: the start-up in its order with its
// failure paths, the menu commands, the frame tick and the steps that wait for it, dragging, and
// the shutdown with what it saves. A front-end hands it events and carries out what it asks of
// the Desktop; nothing here knows which desktop that is.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/Desktop.h"
#include "behaviour/Menu.h"
#include "behaviour/SystemPorts.h"
#include "behaviour/WindowSight.h"
#include "gauge/FrameTick.h"
#include "gauge/WindowGeometry.h"
#include "interaction/AutoRun.h"
#include "interaction/Dragging.h"
#include "resources/DialGeometry.h"
#include "sampling/CoreCounters.h"
#include "settings/GaugeSettings.h"
#include "settings/SettingsCodec.h"

enum class StartOutcome {
    Running,   // gauges on show, the frame timer running
    NoGauges,  // the window in its first layout with a working menu, so the user can still end
               // it: the first sample failed or the processor count is not supported
    Ending,    // nowhere to keep the settings: the program ends without touching them
};

// Who asked the program to end. Exit and the window manager's close come from a person at the
// screen; the session's end and a signal may come when nobody is there to answer a dialog.
enum class CloseReason { Exit, WindowManager, SessionEnd, Signal };

class Gadget : private FrameTickHost {
public:
    Gadget(Desktop& desktop, SystemPorts ports);
    ~Gadget() override;
    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;

    StartOutcome Start();

    // --- events from the front-end
    void MenuChosen(MenuItem item);
    void FrameTimerFired();
    // x and y relative to the control that was pressed.
    void MousePressed(MouseButton button, int x, int y);
    void MouseMoved(int x, int y);
    void MouseReleased();
    // A double-click on the window's own background (not on a gauge, the panel or a label).
    void BackgroundDoubleClicked();
    // The keys held after a key press or release.
    void KeysChanged(const ModifierKeys& held);
    // Every request ends the program like Exit. A second signal ends it at once.
    void CloseRequested(CloseReason reason);
    // The program was started again while this copy runs: this copy comes forward instead.
    void AnotherCopyStarted();
    // What the front-end knows of its window's sight, told whenever any of it may have changed
    // (the same news again changes nothing). While nobody can see the gauges sampling goes on and
    // nothing is drawn; while nobody can see the title panel its figure is held back. Seen again,
    // each shows as it stands.
    void SightChanged(const WindowSight& sight);
    // The window's scale changed (it went to a monitor of another scale): laid out, the gauges
    // made and drawn anew at Desktop::Scale(). suggested is where the desktop would have the
    // window (device pixels), when it says.
    void ScaleChanged(const std::optional<PixelRect>& suggested);

    // --- what it holds, for the front-end and for tests
    const GaugeSettings& Settings() const { return settings_; }
    int CoreCount() const { return coreCount_; }
    bool HasGauges() const { return gaugesBuilt_; }
    bool IsEnding() const { return ending_; }
    bool IsMarked(MenuItem item) const { return marks_[static_cast<std::size_t>(IndexOf(item))]; }
    const FrameTick& Motion() const { return tick_; }
    const WindowLayout& Layout() const { return layout_; }
    int FrameInterval() const { return frameInterval_; }
    // Steps that wait for the next sampling frame.
    int WaitingSteps() const { return static_cast<int>(waiting_.size()); }
    // Whether anybody can see the gauges.
    bool IsVisible() const { return visible_; }
    // The frame timer waits for the next sampling frame instead of ticking.
    bool IsAsleep() const { return asleep_; }
    // Where the sampling cycle stands by the clock, the frames slept through counted.
    int CycleFrameNow() const;

private:
    // A command's work that must wait until no tick is under way and the next tick samples.
    struct WaitingStep {
        enum class Kind : std::uint8_t { RedrawFaces, ResetMotion, SetFrameRate } StepKind;
        std::uint8_t FramesPerSecond = 0;
    };

    // start-up and shutdown (GadgetLifecycle.cpp)
    void ShutdownProgram(CloseReason reason);
    // Writes the record when it differs from what was last written; a failure is shown once.
    void SaveIfChanged();
    void KeepWindowOnDesktop();
    void RecordWindowPosition();
    void MarkLoadedSettings();
    void PlaceWindowAtStartup();
    void BringToForeground();

    // menu (GadgetCommands.cpp)
    void RunCommand(MenuItem item);
    void Mark(MenuItem item, bool marked = true);
    bool Choose(MenuItem item, std::uint8_t& choice, std::uint8_t code);
    bool ChooseFlag(MenuItem item, std::uint8_t& flag, bool on);
    void RelayOut(bool resetMotion);
    void RedrawFacesIfShown();
    void ForgetDrawnBands();
    void ChooseSpeed(MenuItem item, int framesPerSecond);
    void ChooseOpacity(MenuItem item, int opacity);
    void ToggleStayOnTop();
    void ToggleAutoRun();
    void TurnAutoRun(bool on);

    // gauges and frames (GadgetFrames.cpp)
    // Fitted to the screen given: the monitor the window is on, or is about to be placed on.
    void LayoutWindow(const PixelRect& screen);
    void BuildGaugeViews(bool create);
    void AtFrameZero(WaitingStep step);
    void RunWaitingSteps();
    void RunStep(const WaitingStep& step);
    void SetFrameRate(int framesPerSecond);
    int FaceLabel(int gauge) const;
    // the timer's sleep and the drawing held back while nobody looks (GadgetSleep.cpp)
    void SleepIfStill();
    void WakeUp();
    int FramesSlept() const;
    // Runs the frames that passed without drawing them; each was still or went unseen.
    void CatchUp(int frames);
    void ShowHeldBack();
    // The title's figure, unless nobody can see it or it is the one shown.
    void ShowFigureIfSeen();
    // FrameTickHost
    int SampleCounters() override;
    Percentage CoreUsagePercent(int core) override;
    void ShowNeedle(int core, float angle, int band, bool bandChanged) override;
    void ShowUsageReadout(int core, bool erase, bool draw, Percentage value) override;
    void ShowTitle(long long percent) override;
    void ReportSampleError(const std::string& text) override;

    Desktop& desktop_;
    SystemPorts ports_;
    GaugeSettings settings_;
    CounterTable counters_{};
    std::unique_ptr<CounterRowSource> counterSource_;
    int coreCount_ = 0;
    FrameTick tick_;
    WindowLayout layout_{};
    DragState drag_{};
    std::unique_ptr<AutoRun> autoRun_;
    std::array<bool, MenuItemCount> marks_{};
    std::vector<WaitingStep> waiting_;
    // What the file holds as far as this run knows; none until the settings are loaded.
    std::optional<SettingsBytes> savedBytes_;
    std::string lastSaveProblem_;
    bool finalSaveFailed_ = false;
    // What a gauge was told while nobody could see it, to be drawn when somebody can.
    struct HeldBack {
        bool Needle = false;
        bool BandChanged = false;
        bool Readout = false;
        bool Erase = false;
        bool Draw = false;
        int Band = 1;
        float Angle = NeedleRestDegrees;
        Percentage Value = 0.0L;
    };
    std::vector<HeldBack> heldBack_;
    bool visible_ = true;
    bool panelSeen_ = true;
    int figure_ = -1;  // the title's latest figure, and the one the panel shows; -1: none yet
    int figureShown_ = -1;
    bool asleep_ = false;
    bool catchingUp_ = false;
    long long sleptAt_ = 0;
    int sleptFrom_ = 0;  // the frame the timer would have run next
    int frameInterval_ = 0;
    bool gaugesBuilt_ = false;
    bool ending_ = false;
};

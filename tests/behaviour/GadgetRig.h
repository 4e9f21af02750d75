#pragma once
// A gadget wired to the fakes, as each behaviour test needs it: what the machine and the
// settings file hold is set first, then the gadget is made and started, and the test plays the
// front-end: it chooses menu items, fires the frame timer and ends the program.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "behaviour/Gadget.h"
#include "tests/behaviour/FakeDesktop.h"

// Failed comparisons show item names and rectangles rather than bytes.
void PrintTo(MenuItem item, std::ostream* out);
void PrintTo(const PixelRect& rect, std::ostream* out);

inline constexpr const char* TestProgramPath = "/opt/sorvane/bin/sorvane";

class GadgetRig {
public:
    explicit GadgetRig(int cores = 4);

    // Before Start: what the gadget will find.
    FakeDesktop Desktop;
    std::shared_ptr<ScriptedProcessor> Cpu;
    std::shared_ptr<MemorySettingsStorage> Storage = std::make_shared<MemorySettingsStorage>();
    std::shared_ptr<MemoryStartEntries> Autostart = std::make_shared<MemoryStartEntries>();
    bool CounterConnectionFails = false;
    int StartupPauseMs = 1000;

    // Makes the gadget without starting it, then starts it.
    void Create();
    StartOutcome Start();

    Gadget& Behaviour() { return *gadget_; }
    const GaugeSettings& Settings() const { return gadget_->Settings(); }
    // The gadget goes as a killed process would take it: nothing saved.
    void Destroy() { gadget_.reset(); }

    void Choose(MenuItem item) { gadget_->MenuChosen(item); }
    // Presses on the window, moves the pointer so that the window's corner comes to left, top
    // (before any snapping), and releases.
    void DragCornerTo(int left, int top);
    // One frame interval passes on the clock. The frame timer fires when it is due, and whenever
    // the fake's timer is stopped (a tick that should do nothing then).
    void Tick(int count = 1);
    // Ticks until the running cycle has ended: the next tick samples.
    void TickToCycleEnd();
    // Where the cycle stands, the frames a sleeping timer let pass counted.
    int FrameIndex() const { return gadget_->CycleFrameNow(); }
    // Timer firings, one per wake-up of the program.
    int Fires = 0;

    // Every item the desktop shows marked, in menu order.
    std::vector<MenuItem> MarkedItems() const;

private:
    std::unique_ptr<Gadget> gadget_;
};

/*
 * Builds a Gadget on scripted ports and drives it by hand, without real time passing. Create wires
 * the rig's processor, storage, autostart and desktop clock into the gadget, and Start does that
 * before starting it. The drag and tick helpers use that gadget, so they need Start or Create
 * first. Ticks advance the same clock the gadget reads.
 */
#include "tests/behaviour/GadgetRig.h"

#include <algorithm>
#include <stdexcept>

void PrintTo(MenuItem item, std::ostream* out) { *out << EntryOf(item).Name; }

void PrintTo(const PixelRect& rect, std::ostream* out)
{
    *out << "(" << rect.Left << ", " << rect.Top << ", " << rect.Width << " x " << rect.Height << ")";
}

GadgetRig::GadgetRig(int cores) : Cpu(std::make_shared<ScriptedProcessor>(cores)) {}

void GadgetRig::Create()
{
    SystemPorts ports;
    // The flag is read on each connection, so a test can change it after Create. The lambda holds
    // the rig's address, so the rig must stay where it is.
    ports.ConnectCounters = [this]() -> std::unique_ptr<CounterRowSource> {
        if (CounterConnectionFails) throw std::runtime_error("no performance counters");
        return std::make_unique<ScriptedSource>(Cpu);
    };
    ports.Settings = Storage;
    ports.Autostart = Autostart;
    ports.ProgramPath = TestProgramPath;
    ports.StartupPauseMs = StartupPauseMs;
    ports.ClockMs = [this] { return Desktop.ClockMs; };
    gadget_ = std::make_unique<Gadget>(Desktop, std::move(ports));
}

StartOutcome GadgetRig::Start()
{
    Create();
    return gadget_->Start();
}

void GadgetRig::DragCornerTo(int left, int top)
{
    const PixelRect start = Desktop.Window;
    gadget_->MousePressed(MouseButton::Left, 50, 60);
    // Offsets the press point by the distance to travel: from 845, 345 to 1930, 300 the pointer
    // moves to 1135, 15. Snapping may still leave the window elsewhere.
    gadget_->MouseMoved(50 + left - start.Left, 60 + top - start.Top);
    gadget_->MouseReleased();
}

void GadgetRig::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        // At least 1 ms passes, so the clock moves even if the interval is 0.
        Desktop.ClockMs += std::max(gadget_->FrameInterval(), 1);
        // A step that falls short of the due time still uses up one of the count. With the timer
        // stopped the handler is called anyway, which lets tests check that a late tick does
        // nothing.
        if (Desktop.TimerRunning && Desktop.ClockMs < Desktop.TimerDue) continue;
        const int starts = Desktop.TimerStarts;
        ++Fires;
        gadget_->FrameTimerFired();
        // A timer left as it was fires again one interval on.
        if (Desktop.TimerRunning && Desktop.TimerStarts == starts) Desktop.TimerDue += Desktop.TimerInterval;
    }
}

void GadgetRig::TickToCycleEnd()
{
    // One cycle is at most MaxFrames ticks; more means the cycle never ends.
    for (int i = 0; i < MaxFrames; ++i) {
        // Ticks before testing, so a call made at frame 0 runs a whole cycle; from frame 4 of 10
        // it takes six ticks.
        Tick();
        if (FrameIndex() == 0) return;
    }
    throw std::logic_error("the sampling cycle did not end");
}

std::vector<MenuItem> GadgetRig::MarkedItems() const
{
    std::vector<MenuItem> marked;
    for (const MenuEntry& entry : MenuItems)
        if (Desktop.IsMarked(entry.Item)) marked.push_back(entry.Item);
    return marked;
}

// The popup menu's commands. A choice already in force does nothing at all; Speed and Opacity
// always act. Each command sets its own mark: a click never moves one by itself.
#include "app/SiteAddress.h"
#include "behaviour/Gadget.h"

void Gadget::MenuChosen(MenuItem item)
{
    // The window takes no commands once it is ending (a menu left open, a queued click).
    if (ending_) return;
    RunCommand(item);
    SaveIfChanged();
}

void Gadget::RunCommand(MenuItem item)
{
    if (const auto fps = FrameRateOf(item)) return ChooseSpeed(item, *fps);
    if (const auto opacity = OpacityOf(item)) return ChooseOpacity(item, *opacity);
    // One command a line: a table of what each changes.
    // clang-format off
    switch (item) {
    case MenuItem::Rows:
        if (Choose(item, settings_.LayoutRows, ChoiceOn)) RelayOut(false);
        break;
    case MenuItem::Columns:
        if (Choose(item, settings_.LayoutRows, ChoiceOff)) RelayOut(false);
        break;
    case MenuItem::Normal:
        if (Choose(item, settings_.SmallSize, ChoiceOff)) RelayOut(false);
        break;
    case MenuItem::Small:
        if (Choose(item, settings_.SmallSize, ChoiceOn)) RelayOut(false);
        break;
    case MenuItem::ProcessorUsage:
        if (Choose(item, settings_.ProcessorMode, ChoiceOn)) RelayOut(true);
        break;
    case MenuItem::AllCoreUsage:
        if (Choose(item, settings_.ProcessorMode, ChoiceOff)) RelayOut(true);
        break;
    case MenuItem::ShowScale:
        if (ChooseFlag(item, settings_.ShowScale, true)) RedrawFacesIfShown();
        break;
    case MenuItem::HideScale:
        if (ChooseFlag(item, settings_.ShowScale, false)) RedrawFacesIfShown();
        break;
    case MenuItem::ShowNumber:
        if (ChooseFlag(item, settings_.ShowNumber, true)) RedrawFacesIfShown();
        break;
    case MenuItem::HideNumber:
        if (ChooseFlag(item, settings_.ShowNumber, false)) RedrawFacesIfShown();
        break;
    // A new hand colour shows at the next frame: every needle takes its band's pictures again.
    case MenuItem::GrayHand:
        if (Choose(item, settings_.GrayHand, ChoiceOn)) ForgetDrawnBands();
        break;
    case MenuItem::ColorHand:
        if (Choose(item, settings_.GrayHand, ChoiceOff)) ForgetDrawnBands();
        break;
    // The usage numbers follow at the next sampling tick.
    case MenuItem::ShowUsage: ChooseFlag(item, settings_.ShowUsage, true); break;
    case MenuItem::HideUsage: ChooseFlag(item, settings_.ShowUsage, false); break;
    case MenuItem::StayOnTop: ToggleStayOnTop(); break;
    case MenuItem::AutoRun: ToggleAutoRun(); break;
    case MenuItem::HelpPage:
        if (const auto problem = OpenSitePage(HelpPage, desktop_)) desktop_.ShowErrorReport(*problem);
        break;
    case MenuItem::About: desktop_.ShowAboutWindow(); break;
    case MenuItem::Minimize: desktop_.MinimizeWindow(); break;
    case MenuItem::Exit: ShutdownProgram(CloseReason::Exit); break;
    // clang-format on
    default: break;
    }
}

void Gadget::Mark(MenuItem item, bool marked)
{
    const MenuEntry& entry = EntryOf(item);
    // One mark per submenu: marking an item takes the mark from the others.
    if (marked && entry.Mark == MarkKind::Radio) {
        for (const MenuEntry& other : MenuItems) {
            if (other.Submenu != entry.Submenu || other.Item == item) continue;
            bool& otherMark = marks_[static_cast<std::size_t>(IndexOf(other.Item))];
            if (otherMark) {
                otherMark = false;
                desktop_.SetMenuMark(other.Item, false);
            }
        }
    }
    marks_[static_cast<std::size_t>(IndexOf(item))] = marked;
    // Told every time, even unchanged: a front-end may have let a click move it.
    desktop_.SetMenuMark(item, marked);
}

bool Gadget::Choose(MenuItem item, std::uint8_t& choice, std::uint8_t code)
{
    if (choice == code) return false;
    Mark(item);
    choice = code;
    return true;
}

bool Gadget::ChooseFlag(MenuItem item, std::uint8_t& flag, bool on)
{
    // Any non-zero flag counts as on, so a stored 2 is already "Show".
    if (IsFlagOn(flag) == on) return false;
    Mark(item);
    flag = on ? 1 : 0;
    return true;
}

void Gadget::RelayOut(bool resetMotion)
{
    // Without gauges (an unsupported machine or a failed first sample) there is nothing to lay
    // out; the choice is kept and takes effect at the next start.
    if (!gaugesBuilt_) return;
    // The timer is set going anew: a sleeping one first lets the cycle catch up with the clock.
    WakeUp();
    LayoutWindow(MonitorHolding(desktop_.Monitors(), desktop_.WindowRect()));
    BuildGaugeViews(false);
    // Grown right and down from its corner, the window may now hang off the desktop.
    KeepWindowOnDesktop();
    if (resetMotion) AtFrameZero({WaitingStep::Kind::ResetMotion});
}

void Gadget::ForgetDrawnBands()
{
    // The next frame draws every needle again, so a sleeping timer must tick.
    WakeUp();
    tick_.ForgetDrawnBands();
}

void Gadget::RedrawFacesIfShown()
{
    if (gaugesBuilt_) AtFrameZero({WaitingStep::Kind::RedrawFaces});
}

void Gadget::ChooseSpeed(MenuItem item, int framesPerSecond)
{
    Mark(item);
    AtFrameZero({WaitingStep::Kind::SetFrameRate, static_cast<std::uint8_t>(framesPerSecond)});
}

void Gadget::ChooseOpacity(MenuItem item, int opacity)
{
    settings_.Opacity = static_cast<std::uint8_t>(opacity);
    desktop_.SetOpacity(settings_.Opacity);
    Mark(item);
}

void Gadget::ToggleStayOnTop()
{
    settings_.StayOnTop = IsFlagOn(settings_.StayOnTop) ? 0 : 1;
    desktop_.SetStayOnTop(IsFlagOn(settings_.StayOnTop));
    BringToForeground();
    Mark(MenuItem::StayOnTop, IsFlagOn(settings_.StayOnTop));
}

void Gadget::ToggleAutoRun()
{
    const bool wanted = !IsFlagOn(settings_.AutoRunEnabled);
    TurnAutoRun(wanted);
    // A change the system refused leaves things as they were: the user is told why, with the
    // file's name, and the mark and the saved flag keep saying what is true.
    const std::string problem = autoRun_->LastError();
    if (!problem.empty()) {
        TurnAutoRun(!wanted);
        desktop_.ShowErrorReport(
            "The start at log-on could not be " + std::string(wanted ? "set up: " : "removed: ") + problem);
    }
    const bool on = problem.empty() ? wanted : !wanted;
    settings_.AutoRunEnabled = on ? 1 : 0;
    Mark(MenuItem::AutoRun, on);
}

void Gadget::TurnAutoRun(bool on)
{
    if (on)
        autoRun_->Enable();
    else
        autoRun_->Disable();
}

void Gadget::MousePressed(MouseButton button, int x, int y) { BeginDrag(drag_, button, x, y); }

void Gadget::MouseMoved(int x, int y)
{
    if (!drag_.Dragging) return;
    const PixelRect window = desktop_.WindowRect();
    const auto position = DragTo(drag_, x, y, window, desktop_.Monitors());
    if (position) desktop_.MoveWindow(position->Left, position->Top);
}

void Gadget::MouseReleased()
{
    const bool dragged = drag_.Dragging;
    EndDrag(drag_);
    if (!dragged) return;
    RecordWindowPosition();
    SaveIfChanged();
}

void Gadget::BackgroundDoubleClicked() { desktop_.MinimizeWindow(); }

void Gadget::KeysChanged(const ModifierKeys& held) { TrackSnapKeys(drag_, held); }

/*
 * Drives the About window through AboutWindowPort: showing and hiding it, and turning pointer and
 * key events into drags, link openings and closing. Show fills in the processor lines, places the
 * window once and only then makes it visible. A left press either starts a drag or is remembered
 * in pressed_, and the release decides whether it was a click. Hiding and losing the pointer both
 * go through DropPress, so no half-finished press or drag outlives them.
 */
#include "behaviour/AboutBox.h"

#include <algorithm>

#include "about/ProcessorProbe.h"
#include "app/SiteAddress.h"

std::string_view AboutLinkPage(AboutLink link)
{
    switch (link) {
    case AboutLink::Website: return WebsitePage;
    case AboutLink::Terms: return TermsPage;
    case AboutLink::Contact: return ContactPage;
    }
    return WebsitePage;
}

AboutCursor AboutCursorOver(std::optional<AboutControlKind> control)
{
    // An empty optional never equals Link, so bare background gets the arrow.
    return control == AboutControlKind::Link ? AboutCursor::Hand : AboutCursor::Arrow;
}

WindowPosition AboutCentredPosition(const PixelRect& desktop, std::int32_t windowWidth, std::int32_t windowHeight)
{
    // For a desktop 1920 wide and a window 569 wide this is 675. At 400 wide the half difference
    // is negative and becomes 0, which keeps the window's left edge on the desktop's own.
    const std::int32_t left = std::max<std::int32_t>(0, (desktop.Width - windowWidth) / 2);
    const std::int32_t top = std::max<std::int32_t>(0, (desktop.Height - windowHeight) / 2);
    return {desktop.Left + left, desktop.Top + top};
}

std::optional<std::string> ProcessorLineText(const ProcessorLines& lines, ProcessorLineKind kind)
{
    switch (kind) {
    case ProcessorLineKind::Brand: return lines.Brand;
    case ProcessorLineKind::Type: return lines.Type;
    case ProcessorLineKind::Speed: return lines.Speed;
    // No text means that Show leaves the control's label as it is.
    case ProcessorLineKind::None: break;
    }
    return std::nullopt;
}

PixelRect AboutOpeningMonitor(const MonitorSet& monitors, WindowPosition pointer)
{
    if (const std::optional<PixelRect> at = MonitorAt(monitors, pointer.Left, pointer.Top)) return *at;
    return PrimaryArea(monitors);
}

AboutBox::AboutBox(AboutWindowPort& window, ProcessorPort& processor, const std::vector<AboutControlLook>& controls)
    : window_(window), processor_(processor), controls_(controls)
{
}

void AboutBox::Show()
{
    // A visible window is only raised: measuring again would block for about half a second.
    if (window_.IsShown()) {
        window_.RaiseWindow();
        return;
    }
    // The speed is measured on every showing from hidden, so the line may differ between showings.
    const ProcessorLines lines{BrandText(processor_), TypeText(processor_), SpeedText(processor_)};
    for (std::size_t control = 0; control < controls_.size(); ++control)
        if (const auto text = ProcessorLineText(lines, controls_[control].Line)) window_.SetLabelText(control, *text);
    // Hiding does not clear placed_, so later showings leave the window where the user dragged it.
    if (!placed_) {
        const PixelRect frame = window_.Frame();
        const PixelRect monitor = AboutOpeningMonitor(window_.Monitors(), window_.Pointer());
        window_.MoveTo(AboutCentredPosition(monitor, frame.Width, frame.Height));
        placed_ = true;
    }
    // Comes last so that the window appears with its texts filled in and in its place.
    window_.ShowWindow();
}

void AboutBox::OkClicked() { Hide(); }

void AboutBox::CloseRequested() { Hide(); }

void AboutBox::Hide()
{
    // Done even when the window is already hidden, so the next showing cannot begin with a drag or
    // a held OK.
    DropPress();
    if (window_.IsShown()) window_.HideWindow();
}

void AboutBox::LinkClicked(AboutLink link)
{
    if (const auto problem = OpenSitePage(AboutLinkPage(link), window_)) window_.ShowError(*problem);
}

void AboutBox::KeyPressed(AboutKey key)
{
    if (key == AboutKey::Escape || key == AboutKey::Return) Hide();
}

// False for no control and for an index past the list, so callers need no bounds check of their
// own.
bool AboutBox::Is(AboutControlAt control, AboutControlKind kind) const
{
    return control && *control < controls_.size() && controls_[*control].Kind == kind;
}

bool AboutBox::Drags(AboutControlAt control) const
{
    // The pictures are part of the background; a label keeps its presses, as links and OK do.
    return !control || Is(control, AboutControlKind::Picture);
}

void AboutBox::ShowOkPressed(bool pressed)
{
    // PointerMoved asks on every move over a held OK; the window hears only of changes.
    if (pressed == okShownPressed_) return;
    okShownPressed_ = pressed;
    window_.ShowOkPressed(pressed);
}

void AboutBox::DropPress()
{
    dragging_ = false;
    pressed_.reset();
    ShowOkPressed(false);
}

void AboutBox::PointerPressed(
    MouseButton button, AboutPress press, AboutControlAt control, std::int32_t x, std::int32_t y)
{
    if (button != MouseButton::Left) return;
    if (Drags(control)) {
        dragging_ = true;
        grabX_ = x;
        grabY_ = y;
        return;
    }
    pressed_.reset();
    // The second press of a double click is not remembered, so its release does not click again.
    if (press == AboutPress::Double) return;
    if (Is(control, AboutControlKind::Link) || Is(control, AboutControlKind::OkButton)) pressed_ = control;
    // With nothing remembered, or a link, this shows OK as released.
    ShowOkPressed(Is(pressed_, AboutControlKind::OkButton));
}

void AboutBox::PointerMoved(AboutControlAt control, std::int32_t x, std::int32_t y)
{
    // OK shows held only while the pointer is on it: sliding off shows the click will not come.
    if (Is(pressed_, AboutControlKind::OkButton)) ShowOkPressed(control == pressed_);
    if (!dragging_) return;
    const PixelRect frame = window_.Frame();
    // x and y are relative to the window, so the grabbed point stays under the pointer: with the
    // frame at 100, a grab at 20 and the pointer at 25, the window moves to 105.
    window_.MoveTo({frame.Left + x - grabX_, frame.Top + y - grabY_});
}

void AboutBox::PointerReleased(MouseButton button, AboutControlAt control)
{
    // Releasing any button ends a drag, but only the left one settles a remembered press.
    dragging_ = false;
    if (button != MouseButton::Left) return;
    // Copied and cleared before the click is acted on, since OK hides the window and that drops
    // the press too.
    const AboutControlAt pressed = pressed_;
    pressed_.reset();
    ShowOkPressed(false);
    // A click is a press and a release on the same control; sliding off before letting go cancels it.
    if (!pressed || control != pressed) return;
    // The index is within the list because Is checked it at the press, and only links and OK are
    // remembered, so anything but OK is a link.
    const AboutControlLook& clicked = controls_[*pressed];
    if (clicked.Kind == AboutControlKind::OkButton)
        OkClicked();
    else
        LinkClicked(clicked.Link);
}

void AboutBox::PointerLost() { DropPress(); }

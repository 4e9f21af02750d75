/*
 * Weighs the requested platform against the Wayland facts and an X display test, and returns a
 * path with a sentence explaining it. A request for one window system considers that system alone
 * and never falls back to the other. Without a request, layer-shell wins, then X11, and otherwise
 * the answer is no path with advice fitted to what was found. The X test has a side effect, so it
 * runs at most once, and not at all when Wayland is asked for or layer-shell is enough.
 */
#include "app/PlatformChoice.h"

namespace {

constexpr std::string_view LayerShellName = "layer-shell (zwlr_layer_shell_v1)";

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// Why no Wayland compositor was there to ask, or what the one that answered lacks.
std::string WaylandShortfall(const WaylandFacts& wayland)
{
    // Callers have already ruled out a connected compositor with layer-shell, so being connected
    // here means layer-shell is what is missing.
    if (wayland.Connected) return "the Wayland compositor offers no " + std::string(LayerShellName);
    if (!wayland.Display.empty()) return "the Wayland display " + Quoted(wayland.Display) + " cannot be reached";
    return "no Wayland session";
}

// Used only once the display has failed to open; the name tells whether there was one to try.
std::string XShortfall(std::string_view xDisplay)
{
    if (xDisplay.empty()) return "no X display (DISPLAY is not set)";
    return "cannot open the X display " + Quoted(xDisplay);
}

PlatformDecision Native(std::string reason) { return {PlatformPath::NativeWayland, std::move(reason)}; }
PlatformDecision X11(std::string reason) { return {PlatformPath::X11, std::move(reason)}; }
PlatformDecision Neither(std::string reason) { return {PlatformPath::None, std::move(reason)}; }

}  // namespace

PlatformDecision ChoosePlatform(PlatformRequest request, const WaylandFacts& wayland, std::string_view xDisplay,
    const std::function<bool()>& xDisplayOpens)
{
    switch (request) {
    case PlatformRequest::Wayland:
        if (wayland.Connected && wayland.LayerShell)
            return Native("runs as a native Wayland client, as --platform=wayland asks");
        // Still connected at this point means no layer-shell, so the advice is X11 rather than
        // another session.
        if (wayland.Connected)
            return Neither("--platform=wayland: " + WaylandShortfall(wayland) +
                           ", which the native Wayland client needs; start it with --platform=x11 (XWayland)");
        return Neither("--platform=wayland: " + WaylandShortfall(wayland) +
                       "; start it in a Wayland session, or set WAYLAND_DISPLAY");
    case PlatformRequest::X11:
        if (xDisplayOpens()) return X11("runs on X11, as --platform=x11 asks");
        if (xDisplay.empty())
            return Neither("--platform=x11: " + XShortfall(xDisplay) +
                           "; start it where XWayland is on, or in an X11 session, or set DISPLAY");
        return Neither("--platform=x11: " + XShortfall(xDisplay) +
                       "; start it from a running graphical session, or set DISPLAY to a display you may use");
    // Leaves the switch for the automatic choice below.
    case PlatformRequest::Automatic: break;
    }
    // Must stay ahead of the xDisplayOpens call, which may start XWayland.
    if (wayland.Connected && wayland.LayerShell)
        return Native("runs as a native Wayland client: the compositor offers " + std::string(LayerShellName));
    if (xDisplayOpens()) {
        // A display that is named but unreachable still counts as a Wayland session: with
        // "wayland-0" set, no answer and X open, the reason begins "runs on X11 through XWayland".
        const bool waylandSession = wayland.Connected || !wayland.Display.empty();
        return X11(std::string(waylandSession ? "runs on X11 through XWayland: " : "runs on X11: ") +
                   WaylandShortfall(wayland));
    }
    // Both shortfalls come first, then advice for the nearest thing to a working session. With
    // nothing set the line begins "no X display (DISPLAY is not set) and no Wayland session; ".
    std::string line = XShortfall(xDisplay) + " and " + WaylandShortfall(wayland) + "; ";
    if (wayland.Connected)
        line += "start it where XWayland is on, or on a desktop whose compositor offers layer-shell";
    else if (!wayland.Display.empty())
        line += "start it from a running graphical session (where XWayland is on, or one with layer-shell)";
    else if (!xDisplay.empty())
        line += "start it from a running graphical session, or set DISPLAY to a display you may use";
    else
        line +=
            "start it from a graphical desktop session (X11, or Wayland with XWayland or layer-shell), or set DISPLAY";
    return Neither(std::move(line));
}

// The match is exact, so "X11" is refused; request is left untouched when the answer is false.
bool PlatformFromWord(std::string_view word, PlatformRequest& request)
{
    if (word == "wayland") {
        request = PlatformRequest::Wayland;
        return true;
    }
    if (word == "x11") {
        request = PlatformRequest::X11;
        return true;
    }
    return false;
}

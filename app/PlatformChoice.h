#pragma once
// Which window system the gadget runs on. Where the compositor of a Wayland session offers
// layer-shell (zwlr_layer_shell_v1: KDE Plasma's KWin, the wlroots desktops, niri, COSMIC) the
// gadget is a native Wayland client, a widget among the desktop's at each output's own scale.
// Elsewhere (GNOME's mutter, which does not offer it, or an X11 session) it runs on X11, through
// XWayland in a Wayland session. The platform's probes find the facts; this only weighs them.
#include <functional>
#include <string>
#include <string_view>

// What the command line asks for: --platform=wayland, --platform=x11, or nothing.
enum class PlatformRequest { Automatic, Wayland, X11 };

enum class PlatformPath { NativeWayland, X11, None };

// What a connection to the Wayland compositor found (not looked for when X11 is asked for).
struct WaylandFacts {
    // WAYLAND_DISPLAY as set; empty when unset, and the default socket was tried.
    std::string Display;
    // A compositor answered there.
    bool Connected = false;
    // It offers zwlr_layer_shell_v1.
    bool LayerShell = false;
};

struct PlatformDecision {
    PlatformPath Path = PlatformPath::None;
    // For a path, why it was taken (the log line's text); for None, the one line that tells the
    // user what is missing and what to do, without the program's name.
    std::string Reason;
};

// xDisplay is DISPLAY as set (empty when unset). xDisplayOpens connects to the X display and keeps
// the connection; it is called only when X11 is the path left, so a compositor with layer-shell
// never has its XWayland started for nothing.
PlatformDecision ChoosePlatform(PlatformRequest request, const WaylandFacts& wayland, std::string_view xDisplay,
    const std::function<bool()>& xDisplayOpens);

// The option's words as the command line takes them ("wayland", "x11"); nothing for another word.
bool PlatformFromWord(std::string_view word, PlatformRequest& request);

// Which path the gadget takes from what the probes found: a table of sessions, from the desktops
// with layer-shell to GNOME, an X11 session and nothing at all.
#include "app/PlatformChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr PlatformPath Native = PlatformPath::NativeWayland;
constexpr PlatformPath X11 = PlatformPath::X11;
constexpr PlatformPath None = PlatformPath::None;
constexpr PlatformRequest Auto = PlatformRequest::Automatic;

// The three facts are the display's name, whether the compositor can be reached, and whether it
// offers layer-shell.
const WaylandFacts LayerShellDesktop{"wayland-1", true, true};  // KDE Plasma, sway, ...
const WaylandFacts Gnome{"wayland-0", true, false};
const WaylandFacts NoSession{};
const WaylandFacts Unreachable{"wayland-9", false, false};
// The name is empty, yet the compositor answers. The choice must therefore go by what was reached
// and not by whether a name is set.
const WaylandFacts DefaultSocketWithLayerShell{"", true, true};

// One request in one session, with the path expected and a fragment of the reason given for it.
struct ChoiceCase {
    const char* Name;
    PlatformRequest Request;
    WaylandFacts Wayland;
    // An empty string stands for DISPLAY not being set.
    const char* XDisplay;
    // What the X probe answers if it is called. It can be called even with an empty display name,
    // as in the "nothingAtAll" row.
    bool XOpens;
    PlatformPath Path;
    bool XAsked;           // the X display is connected to only when X11 is the way left
    const char* Mentions;  // in the reason
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.Name; }

class PlatformChoice : public testing::TestWithParam<ChoiceCase> {};

// An automatic request takes native Wayland when layer-shell is there and turns to X otherwise. A
// platform asked for by name is not swapped for the other: Wayland on Gnome gives None without
// trying X, although X would open, and X11 beside a layer-shell desktop still gives X11.
TEST_P(PlatformChoice, TakesThePathTheFactsLeaveAndSaysWhy)
{
    const ChoiceCase& c = GetParam();
    bool xAsked = false;
    // The X probe is passed as a callback so that the choice can leave it uncalled. This one
    // connects to nothing: it notes the call and returns the row's answer.
    const PlatformDecision decision = ChoosePlatform(c.Request, c.Wayland, c.XDisplay, [&] {
        xAsked = true;
        return c.XOpens;
    });
    EXPECT_EQ(decision.Path, c.Path);
    EXPECT_EQ(xAsked, c.XAsked);
    // The fragment may stand anywhere in the reason, so the wording around it can change without
    // touching the table.
    EXPECT_NE(decision.Reason.find(c.Mentions), std::string::npos) << decision.Reason;
    EXPECT_EQ(decision.Reason.find('\n'), std::string::npos) << "one line: " << decision.Reason;
    // Only a decision that leaves no path must also carry advice on starting the program; the
    // other reasons merely explain the choice.
    if (decision.Path == None) {
        EXPECT_NE(decision.Reason.find("start it"), std::string::npos) << "says what to do: " << decision.Reason;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice, testing::Values(
    ChoiceCase{"layerShellDesktop", Auto, LayerShellDesktop, ":0", true, Native, false, "zwlr_layer_shell_v1"},
    ChoiceCase{"layerShellOnTheDefaultSocket", Auto, DefaultSocketWithLayerShell, "", false, Native, false, "layer-shell"},
    ChoiceCase{"gnomeRunsThroughXWayland", Auto, Gnome, ":0", true, X11, true, "XWayland: the Wayland compositor offers no layer-shell"},
    ChoiceCase{"x11Session", Auto, NoSession, ":0", true, X11, true, "runs on X11: no Wayland session"},
    ChoiceCase{"unreachableWaylandDisplayButX", Auto, Unreachable, ":0", true, X11, true, "\"wayland-9\" cannot be reached"},
    ChoiceCase{"gnomeWithoutXWayland", Auto, Gnome, "", false, None, true, "no X display (DISPLAY is not set) and the Wayland compositor offers no layer-shell"},
    ChoiceCase{"nothingAtAll", Auto, NoSession, "", false, None, true, "DISPLAY is not set"},
    ChoiceCase{"aDisplayThatIsNotThere", Auto, NoSession, ":7", false, None, true, "cannot open the X display \":7\""},
    ChoiceCase{"unreachableWaylandNoX", Auto, Unreachable, "", false, None, true, "XWayland"},
    ChoiceCase{"askedForWayland", PlatformRequest::Wayland, LayerShellDesktop, ":0", true, Native, false, "--platform=wayland"},
    ChoiceCase{"askedForWaylandOnGnome", PlatformRequest::Wayland, Gnome, ":0", true, None, false, "--platform=x11"},
    ChoiceCase{"askedForWaylandWithoutASession", PlatformRequest::Wayland, NoSession, ":0", true, None, false, "--platform=wayland: no Wayland session"},
    ChoiceCase{"askedForX11BesideLayerShell", PlatformRequest::X11, LayerShellDesktop, ":0", true, X11, true, "--platform=x11"},
    ChoiceCase{"askedForX11WithoutX", PlatformRequest::X11, LayerShellDesktop, "", false, None, true, "--platform=x11: no X display"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace

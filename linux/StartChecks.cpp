/*
 * Settles whether the program goes on and on which window system. CheckProgramStart answers the
 * command line first and may end there; otherwise it takes the platform words out of argv, probes
 * Wayland unless X11 was asked for, and lets ChoosePlatform decide from those facts and DISPLAY.
 * HoldXDisplay runs only if ChoosePlatform calls the function it is handed.
 */
#include "linux/StartChecks.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Product.h"

namespace {

void Print(std::FILE* stream, const std::string& text)
{
    if (text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view{};
}

// Takes the words at the given places (ascending) out of argv, as the toolkit then reads it.
void RemoveWords(int& argc, char** argv, const std::vector<std::size_t>& places)
{
    // With argc 4 and places {1, 2}, words 0 and 3 end up at 0 and 1, argv[2] becomes null and
    // argc 2.
    int kept = 0;
    std::size_t next = 0;
    for (int i = 0; i < argc; ++i) {
        if (next < places.size() && places[next] == static_cast<std::size_t>(i)) {
            ++next;
            continue;
        }
        argv[kept++] = argv[i];
    }
    // argv ends in a null pointer, as the toolkit may expect.
    argv[kept] = nullptr;
    argc = kept;
}

}  // namespace

bool HoldXDisplay()
{
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    // Static, so the connection outlives the call; a second call opens its new connection before
    // reset closes the old one.
    static std::unique_ptr<xcb_connection_t, Disconnect> held;
    // xcb rather than Xlib: it is what the toolkit connects with, and it prints nothing of its own.
    held.reset(xcb_connect(nullptr, nullptr));
    // xcb_connect returns an object even when it fails, so failure shows here and not as a null
    // pointer.
    return xcb_connection_has_error(held.get()) == 0;
}

ProgramStart CheckProgramStart(int& argc, char** argv)
{
    ProgramStart start;
    const std::vector<std::string_view> words(argv, argv + argc);
    const CommandLineAnswer answer = AnswerCommandLine(words);
    if (answer.Ends) {
        Print(stdout, answer.Output);
        Print(stderr, answer.Errors);
        start.EndStatus = answer.ExitStatus;
        return start;
    }
    RemoveWords(argc, argv, answer.PlatformWords);

    WaylandProbe wayland;
    if (answer.Platform != PlatformRequest::X11) wayland = ProbeWaylandCompositor();
    const PlatformDecision decision =
        ChoosePlatform(answer.Platform, wayland.Facts, Environment("DISPLAY"), [] { return HoldXDisplay(); });
    if (decision.Path == PlatformPath::None) {
        const std::string name = ProgramNameFrom(words.empty() ? "" : words.front());
        Print(stderr, name + ": " + decision.Reason + "\n");
        start.EndStatus = ExitCannotStart;
        return start;
    }
    Print(stderr, LogLine(decision.Reason) + "\n");
    start.Path = decision.Path;
    // On the X11 path a connection the probe still holds is closed when wayland goes out of scope.
    if (decision.Path == PlatformPath::NativeWayland) start.Wayland = std::move(wayland.Connection);
    return start;
}

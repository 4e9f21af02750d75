#include "linux/StartChecks.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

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

}  // namespace

bool HoldXDisplay()
{
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    static std::unique_ptr<xcb_connection_t, Disconnect> held;
    // xcb rather than Xlib: it is what the toolkit connects with, and it prints nothing of its own.
    held.reset(xcb_connect(nullptr, nullptr));
    return xcb_connection_has_error(held.get()) == 0;
}

std::optional<int> CheckProgramStart(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv, argv + argc);
    const CommandLineAnswer answer = AnswerCommandLine(words);
    if (answer.Ends) {
        Print(stdout, answer.Output);
        Print(stderr, answer.Errors);
        return answer.ExitStatus;
    }
    if (!HoldXDisplay()) {
        const std::string name = ProgramNameFrom(argc > 0 ? argv[0] : "");
        Print(stderr, NoDisplayText(name, Environment("DISPLAY"), !Environment("WAYLAND_DISPLAY").empty()));
        return ExitCannotStart;
    }
    return std::nullopt;
}

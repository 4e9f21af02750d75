#include "app/CommandLine.h"

#include "app/Product.h"

namespace {

constexpr std::string_view DefaultProgramName = CommandName;

// Toolkit options the desktop itself passes: a session manager restarts a saved session's
// programs with "-session NAME" (the toolkit takes one or two dashes).
bool IsSessionOption(std::string_view argument) { return argument == "-session" || argument == "--session"; }

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

std::string UsageLine(std::string_view programName)
{
    return "Usage: " + std::string(programName) + " [-h | --help] [-V | --version]\n";
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string_view>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") return {CommandLineAction::ShowHelp, {}};
        if (argument == "-V" || argument == "--version") return {CommandLineAction::ShowVersion, {}};
        if (IsSessionOption(argument)) {
            if (i + 1 == arguments.size())
                return {CommandLineAction::Refuse, "option " + Quoted(argument) + " needs a session name"};
            ++i;
            continue;
        }
        if (argument.size() > 1 && argument.front() == '-')
            return {CommandLineAction::Refuse, "unrecognised option " + Quoted(argument)};
        return {CommandLineAction::Refuse, "unexpected argument " + Quoted(argument) + " (it takes no files or names)"};
    }
    return {};
}

std::string ProgramNameFrom(std::string_view argument0)
{
    const std::size_t slash = argument0.rfind('/');
    if (slash != std::string_view::npos) argument0.remove_prefix(slash + 1);
    return argument0.empty() ? std::string(DefaultProgramName) : std::string(argument0);
}

std::string HelpText(std::string_view programName)
{
    return UsageLine(programName) +
           "Shows how busy each processor core is, as analog gauges in a small window on the desktop.\n"
           "The gadget is set from its right-click menu; these are its only options:\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "  -V, --version  print the version and exit\n"
           "\n"
           "It needs an X11 display (in a Wayland session, XWayland). Its preferences are kept in\n"
           "the documents folder; 'man sorvane' describes the menu, the files it keeps and the\n"
           "signals it answers.\n";
}

std::string VersionText() { return std::string(ProductName) + " " + std::string(ProductVersion) + "\n"; }

std::string RefusalText(std::string_view programName, const std::string& problem)
{
    return std::string(programName) + ": " + problem + "\n" + UsageLine(programName) + "Try '" +
           std::string(programName) + " --help' for more information.\n";
}

CommandLineAnswer AnswerCommandLine(const std::vector<std::string_view>& argv)
{
    const std::string name = ProgramNameFrom(argv.empty() ? std::string_view{} : argv.front());
    const std::vector<std::string_view> arguments(argv.empty() ? argv.end() : argv.begin() + 1, argv.end());
    const CommandLineRequest request = ParseCommandLine(arguments);
    switch (request.Action) {
    case CommandLineAction::RunGadget: return {};
    case CommandLineAction::ShowHelp: return {true, ExitAnswered, HelpText(name), {}};
    case CommandLineAction::ShowVersion: return {true, ExitAnswered, VersionText(), {}};
    case CommandLineAction::Refuse: return {true, ExitUsageError, {}, RefusalText(name, request.Problem)};
    }
    return {};
}

std::string NoDisplayText(std::string_view programName, std::string_view displayName, bool waylandSession)
{
    std::string line = std::string(programName) + ": ";
    if (!displayName.empty()) {
        line += "cannot open the X display \"" + std::string(displayName) +
                "\"; start it from a running graphical session, or set DISPLAY to a display you may use";
    } else if (waylandSession) {
        line +=
            "no X display (DISPLAY is not set) in this Wayland session; the gadget runs on X11, "
            "so start it where XWayland is on, or in an X11 session";
    } else {
        line +=
            "no X display (DISPLAY is not set); start it from a graphical desktop session "
            "(X11, or Wayland with XWayland), or set DISPLAY";
    }
    return line + "\n";
}

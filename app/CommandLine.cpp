/*
 * Decides what the program does with its command line, without printing or exiting itself.
 * AnswerCommandLine splits argv into the program's name and the arguments, ParseCommandLine turns
 * the arguments into a request, and the request becomes either a finished text with an exit status
 * or a start with the chosen platform. Parsing stops at the first help, version or refused word,
 * so words after it have no effect.
 */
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

// Shared by the help and the refusal, so both show the same options; it brings its own line end.
std::string UsageLine(std::string_view programName)
{
    return "Usage: " + std::string(programName) + " [--platform=wayland|x11] [-h | --help] [-V | --version]\n";
}

constexpr std::string_view PlatformOption = "--platform";

// Starts from a fresh request, so a platform read before --help or a refusal is dropped.
CommandLineRequest Asking(CommandLineAction action)
{
    CommandLineRequest request;
    request.Action = action;
    return request;
}

CommandLineRequest Refusal(std::string problem)
{
    CommandLineRequest request = Asking(CommandLineAction::Refuse);
    request.Problem = std::move(problem);
    return request;
}

// The platform fields keep their defaults, since they matter only when the gadget starts.
CommandLineAnswer Ending(int status, std::string output, std::string errors)
{
    CommandLineAnswer answer;
    answer.Ends = true;
    answer.ExitStatus = status;
    answer.Output = std::move(output);
    answer.Errors = std::move(errors);
    return answer;
}

}  // namespace

CommandLineRequest ParseCommandLine(const std::vector<std::string_view>& arguments)
{
    CommandLineRequest request;
    // The body also advances i when an option takes the next word as its value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") return Asking(CommandLineAction::ShowHelp);
        if (argument == "-V" || argument == "--version") return Asking(CommandLineAction::ShowVersion);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The '=' belongs to the prefix, so "--platforms" does not match and is
        // refused further down as an unrecognised option.
        if (argument == PlatformOption || argument.rfind(std::string(PlatformOption) + "=", 0) == 0) {
            request.PlatformWords.push_back(i);
            std::string_view value;
            if (argument == PlatformOption) {
                // Checked before i moves on, as there would be no word to read.
                if (i + 1 == arguments.size()) return Refusal("option '--platform' needs wayland or x11");
                value = arguments[++i];
                request.PlatformWords.push_back(i);
            } else {
                // Skips the ten characters of the option and the '='. "--platform=" leaves an
                // empty value, which is refused as an unknown platform.
                value = argument.substr(PlatformOption.size() + 1);
            }
            // A repeated option overwrites the platform, so the last one decides, while the words
            // of every occurrence stay in PlatformWords.
            if (!PlatformFromWord(value, request.Platform))
                return Refusal("unknown platform " + Quoted(value) + " for '--platform' (it takes wayland or x11)");
            continue;
        }
        if (IsSessionOption(argument)) {
            if (i + 1 == arguments.size()) return Refusal("option " + Quoted(argument) + " needs a session name");
            // The session name is skipped unread, so "-session --help" shows no help. Neither word
            // enters PlatformWords, which lists only what the toolkit must not see.
            ++i;
            continue;
        }
        // The size test keeps front() off an empty argument; that and a lone "-" count as
        // unexpected arguments, not options.
        if (argument.size() > 1 && argument.front() == '-') return Refusal("unrecognised option " + Quoted(argument));
        return Refusal("unexpected argument " + Quoted(argument) + " (it takes no files or names)");
    }
    return request;
}

std::string ProgramNameFrom(std::string_view argument0)
{
    // "/usr/bin/sorvane" has its last slash at 8, so nine characters go and "sorvane" stays. A
    // path ending in a slash leaves nothing and takes the default name.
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
           "  --platform=wayland  run as a native Wayland client (the compositor must offer\n"
           "                      layer-shell, as KDE Plasma, sway and the other wlroots desktops do)\n"
           "  --platform=x11      run on X11 (in a Wayland session, through XWayland)\n"
           "  -h, --help          print this help and exit\n"
           "  -V, --version       print the version and exit\n"
           "\n"
           "Without --platform it runs as a native Wayland client where the compositor offers\n"
           "layer-shell, and on X11 elsewhere (GNOME, an X11 session). Its preferences are kept in\n"
           "the documents folder; 'man sorvane' describes the menu, the files it keeps and the\n"
           "signals it answers.\n";
}

std::string VersionText() { return std::string(ProductName) + " " + std::string(ProductVersion) + "\n"; }

// For "-x" the first line reads "sorvane: unrecognised option '-x'"; the usage line and the hint
// follow.
std::string RefusalText(std::string_view programName, const std::string& problem)
{
    return std::string(programName) + ": " + problem + "\n" + UsageLine(programName) + "Try '" +
           std::string(programName) + " --help' for more information.\n";
}

CommandLineAnswer AnswerCommandLine(const std::vector<std::string_view>& argv)
{
    const std::string name = ProgramNameFrom(argv.empty() ? std::string_view{} : argv.front());
    // An empty argv has no begin() + 1, so the range is then end to end and the gadget starts with
    // defaults.
    const std::vector<std::string_view> arguments(argv.empty() ? argv.end() : argv.begin() + 1, argv.end());
    const CommandLineRequest request = ParseCommandLine(arguments);
    switch (request.Action) {
    case CommandLineAction::RunGadget: {
        CommandLineAnswer start;
        start.Platform = request.Platform;
        // Counted with the program's name, as argv holds them.
        for (const std::size_t word : request.PlatformWords) start.PlatformWords.push_back(word + 1);
        // For "sorvane --platform x11" the parser's words 0 and 1 have become 1 and 2 here.
        return start;
    }
    case CommandLineAction::ShowHelp: return Ending(ExitAnswered, HelpText(name), {});
    case CommandLineAction::ShowVersion: return Ending(ExitAnswered, VersionText(), {});
    case CommandLineAction::Refuse: return Ending(ExitUsageError, {}, RefusalText(name, request.Problem));
    }
    // Reached only by a value outside the enumeration, as every named action returns above.
    return {};
}

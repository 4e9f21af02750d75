#pragma once
// The command line. The gadget itself is set only from its menu, so the line holds no settings:
// it answers --help and --version as every program on a Linux desktop does, takes the window
// system to run on (--platform), and refuses anything else before a display is opened, so that a
// mistyped option never starts the gadget by surprise.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlatformChoice.h"

// Exit statuses of the program's answers, as shells and scripts read them.
inline constexpr int ExitAnswered = 0;     // --help or --version printed
inline constexpr int ExitCannotStart = 1;  // no display to show the gadget on
inline constexpr int ExitUsageError = 2;   // an option or argument it does not take

enum class CommandLineAction { RunGadget, ShowHelp, ShowVersion, Refuse };

struct CommandLineRequest {
    CommandLineAction Action = CommandLineAction::RunGadget;
    // For Refuse: what was wrong, one line without the program's name or a full stop.
    std::string Problem;
    // --platform=wayland or x11 (or the value as the next word); the last one given decides.
    PlatformRequest Platform = PlatformRequest::Automatic;
    // Where the option's words are among the arguments: the toolkit must not see them (Qt would
    // take "--platform NAME" as its own platform plugin).
    std::vector<std::size_t> PlatformWords;
};

// Reads the arguments after the program's name, in order: the first --help or --version decides,
// the first word it does not take refuses. The session manager's "-session NAME", with which a
// desktop restarts the programs of a saved session, is let through to the toolkit.
CommandLineRequest ParseCommandLine(const std::vector<std::string_view>& arguments);

// The name the messages use: the last part of argv[0], or "sorvane" when there is none.
std::string ProgramNameFrom(std::string_view argument0);

std::string HelpText(std::string_view programName);
std::string VersionText();
// "<name>: <problem>", a line telling how to get help.
std::string RefusalText(std::string_view programName, const std::string& problem);

// What the program prints and how it ends before anything else happens. Ends is false when the
// gadget should start; otherwise Output goes to standard output, Errors to standard error, and
// the process ends with ExitStatus.
struct CommandLineAnswer {
    bool Ends = false;
    int ExitStatus = ExitAnswered;
    std::string Output;
    std::string Errors;
    // When the gadget starts: the path asked for, and the option's words in argv (counted with the
    // program's name), which the toolkit must not see.
    PlatformRequest Platform = PlatformRequest::Automatic;
    std::vector<std::size_t> PlatformWords;
};
CommandLineAnswer AnswerCommandLine(const std::vector<std::string_view>& argv);

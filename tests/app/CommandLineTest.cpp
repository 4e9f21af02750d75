/*
 * Checks how the words of a command line, program name first, become an answer: whether the
 * program ends, with which exit status, what goes to standard output and standard error, and which
 * platform is asked for. The parameterised suite feeds one table row at a time to
 * AnswerCommandLine and compares the status and texts. The plain tests after it call the version,
 * help, program-name and parsing functions directly, and the last one returns to AnswerCommandLine
 * for the platform and word positions that the table leaves out. The tests share no state.
 */
#include "app/CommandLine.h"

#include "app/Product.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One row of the table: the words given and the answer expected. The two text fields are prefixes,
// so a row need not repeat the usage text that follows a message.
struct LineCase {
    const char* Name;
    // The views point at string literals, which live as long as the program, so rows can be copied
    // freely.
    std::vector<std::string_view> Argv;
    bool Ends;
    int Status;
    const char* Output;       // the start of standard output, or "" for none
    const char* ErrorsStart;  // the start of standard error, or "" for none
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.Name; }

class CommandLineAnswers : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineAnswers, PrintAndEndAsAProgramOnTheDesktopShould)
{
    const LineCase& c = GetParam();
    const CommandLineAnswer answer = AnswerCommandLine(c.Argv);
    EXPECT_EQ(answer.Ends, c.Ends);
    EXPECT_EQ(answer.ExitStatus, c.Status);
    // rfind from position 0 can match only at the very start, so a result of 0 means the output
    // begins with the prefix. An empty prefix matches any text, which is why emptiness is compared
    // as well: a row with "" demands no output at all.
    EXPECT_EQ(answer.Output.rfind(c.Output, 0), 0u) << answer.Output;
    EXPECT_EQ(answer.Output.empty(), std::string_view(c.Output).empty());
    EXPECT_EQ(answer.Errors.rfind(c.ErrorsStart, 0), 0u) << answer.Errors;
    EXPECT_EQ(answer.Errors.empty(), std::string_view(c.ErrorsStart).empty());
    // The search includes the newline before the usage, so a message that runs straight into it on
    // the same line fails.
    if (!answer.Errors.empty()) {
        EXPECT_NE(answer.Errors.find("\nUsage: "), std::string::npos) << "a refusal shows the usage";
    }
}

// The order of the words matters: --help before --bogus answers with the help and ExitAnswered,
// while --bogus before --help refuses with ExitUsageError. -session takes the next word as its
// name whatever it looks like, so "-session --help" starts the gadget. The closing lambda turns
// each row's name into the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineAnswers,
    testing::Values(LineCase{"noArgumentsStartsTheGadget", {"/usr/bin/sorvane"}, false, ExitAnswered, "", ""},
        LineCase{"noArgv0AtAll", {}, false, ExitAnswered, "", ""},
        LineCase{"help", {"sorvane", "--help"}, true, ExitAnswered, "Usage: sorvane ", ""},
        LineCase{"shortHelp", {"sorvane", "-h"}, true, ExitAnswered, "Usage: sorvane ", ""},
        LineCase{"version", {"sorvane", "--version"}, true, ExitAnswered, "Sorvane ", ""},
        LineCase{"shortVersion", {"sorvane", "-V"}, true, ExitAnswered, "Sorvane ", ""},
        LineCase{"firstOfHelpAndVersionWins", {"sorvane", "--version", "--help"}, true, ExitAnswered, "Sorvane ", ""},
        LineCase{"helpBeforeAMistakeStillHelps", {"sorvane", "--help", "--bogus"}, true, ExitAnswered, "Usage: ", ""},
        LineCase{"unknownLongOption", {"sorvane", "--bogus"}, true, ExitUsageError, "",
            "sorvane: unrecognised option '--bogus'\n"},
        LineCase{
            "unknownShortOption", {"sorvane", "-x"}, true, ExitUsageError, "", "sorvane: unrecognised option '-x'\n"},
        LineCase{"optionWithAValueIsNotTakenApart", {"sorvane", "--help=yes"}, true, ExitUsageError, "",
            "sorvane: unrecognised option '--help=yes'\n"},
        LineCase{"mistakeBeforeHelpRefuses", {"sorvane", "--bogus", "--help"}, true, ExitUsageError, "",
            "sorvane: unrecognised option '--bogus'\n"},
        LineCase{"aFileName", {"sorvane", "notes.txt"}, true, ExitUsageError, "",
            "sorvane: unexpected argument 'notes.txt'"},
        LineCase{
            "aLoneDashIsAnArgument", {"sorvane", "-"}, true, ExitUsageError, "", "sorvane: unexpected argument '-'"},
        LineCase{"anEmptyArgument", {"sorvane", ""}, true, ExitUsageError, "", "sorvane: unexpected argument ''"},
        LineCase{"sessionRestartStartsTheGadget", {"sorvane", "-session", "10d8c3a_1"}, false, ExitAnswered, "", ""},
        LineCase{"sessionWithTwoDashes", {"sorvane", "--session", "10d8c3a_1"}, false, ExitAnswered, "", ""},
        LineCase{"sessionNameLooksLikeAnOption", {"sorvane", "-session", "--help"}, false, ExitAnswered, "", ""},
        LineCase{"sessionWithoutAName", {"sorvane", "-session"}, true, ExitUsageError, "",
            "sorvane: option '-session' needs a session name\n"},
        LineCase{"platformOfAnotherName", {"sorvane", "--platform=xcb"}, true, ExitUsageError, "",
            "sorvane: unknown platform 'xcb' for '--platform' (it takes wayland or x11)\n"},
        LineCase{"platformWithoutAValue", {"sorvane", "--platform"}, true, ExitUsageError, "",
            "sorvane: option '--platform' needs wayland or x11\n"},
        LineCase{"platformEmpty", {"sorvane", "--platform="}, true, ExitUsageError, "", "sorvane: unknown platform ''"},
        LineCase{"toolkitsOwnPlatformOptionIsRefused", {"sorvane", "-platform", "xcb"}, true, ExitUsageError, "",
            "sorvane: unrecognised option '-platform'\n"},
        LineCase{"messagesUseTheNameItWasStartedBy", {"/opt/Gadget Folder/gauges", "--x"}, true, ExitUsageError, "",
            "gauges: unrecognised option '--x'\nUsage: gauges "}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.Name); });

TEST(CommandLine, VersionIsTheBuildsOneLine)
{
    // The expected line is built from ProductVersion, so a new version number needs no change
    // here.
    EXPECT_EQ(VersionText(), "Sorvane " + std::string(ProductVersion) + "\n");
    // The build's number: digits and dots, as the package and its metadata also carry it.
    ASSERT_FALSE(ProductVersion.empty());
    // npos means that no character lies outside the set. A version such as "1.2-rc" would fail,
    // with the dash found at position 3.
    EXPECT_EQ(ProductVersion.find_first_not_of("0123456789."), std::string_view::npos) << ProductVersion;
}

TEST(CommandLine, HelpNamesEveryOptionItTakes)
{
    const std::string help = HelpText("sorvane");
    // These are fragments as printed, so a change to the comma or space between a short and a long
    // form fails here too.
    for (const char* option : {"-h, --help", "-V, --version", "--platform=wayland", "--platform=x11", "man sorvane"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // Every option the help names is one the parser takes.
    for (std::string_view option : {"-h", "--help", "-V", "--version", "--platform=wayland", "--platform=x11"})
        EXPECT_NE(ParseCommandLine({option}).Action, CommandLineAction::Refuse) << option;
}

TEST(CommandLine, ProgramNameIsTheLastPartOfArgv0)
{
    EXPECT_EQ(ProgramNameFrom("/usr/bin/sorvane"), "sorvane");
    EXPECT_EQ(ProgramNameFrom("sorvane"), "sorvane");
    // An empty path, or one that ends in a slash, has no last part to use; the fallback name keeps
    // messages from starting with nothing.
    EXPECT_EQ(ProgramNameFrom(""), "sorvane");
    EXPECT_EQ(ProgramNameFrom("/odd/"), "sorvane");
}

TEST(CommandLine, PlatformOptionAsksForAPathAndIsHiddenFromTheToolkit)
{
    struct Case {
        std::vector<std::string_view> Argv;
        PlatformRequest Platform;
        // Positions in Argv, with the program name at 0, of the words that make up the platform
        // option. In the row with "-session s1" first, "--platform" and "x11" stand at 3 and 4;
        // the session words at 1 and 2 are not listed.
        std::vector<std::size_t> Words;
    };
    // When the option is repeated the last one decides the platform, yet the words of both are
    // listed, as {1, 2} in the last row shows.
    for (const Case& c : {Case{{"sorvane"}, PlatformRequest::Automatic, {}},
             Case{{"sorvane", "--platform=wayland"}, PlatformRequest::Wayland, {1}},
             Case{{"sorvane", "-session", "s1", "--platform", "x11"}, PlatformRequest::X11, {3, 4}},
             Case{{"sorvane", "--platform=x11", "--platform=wayland"}, PlatformRequest::Wayland, {1, 2}}}) {
        const CommandLineAnswer answer = AnswerCommandLine(c.Argv);
        EXPECT_FALSE(answer.Ends) << answer.Errors;
        EXPECT_EQ(answer.Platform, c.Platform) << c.Argv.back();
        EXPECT_EQ(answer.PlatformWords, c.Words) << c.Argv.back();
    }
}

}  // namespace

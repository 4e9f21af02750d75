/*
 * Checks how a program path is written into the Exec line of an autostart entry and how it is read
 * back. DesktopArguments is a second reader, independent of the code under test, so a mistake
 * shared by QuoteExecProgram and ParseAutostartProgram can't hide in a round trip. Awkward paths
 * go through both readers, and a few more are compared with their exact escaped form. The
 * remaining tests look at whole entries: which lines they hold, what Hidden=true does, and which
 * texts yield a program.
 */
#include "interaction/DesktopEntry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads an Exec value back the way a desktop does, written from the Desktop Entry rules alone:
// first the string escapes (\s \n \t \r \\), then %% for a literal %, then the argument quoting,
// where inside double quotes a backslash takes away the meaning of " ` $ and \.
std::vector<std::string> DesktopArguments(const std::string& value)
{
    std::string unescaped;
    // The string escapes have to be undone before the quoting: four backslashes in the file become
    // two here, and the quoting pass turns those two into one. A lone backslash at the very end
    // fails the length test and is copied as it stands.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char n = value[++i];
            if (n == 's')
                unescaped += ' ';
            else if (n == 'n')
                unescaped += '\n';
            else if (n == 't')
                unescaped += '\t';
            else if (n == 'r')
                unescaped += '\r';
            else if (n == '\\')
                unescaped += '\\';
            else
                throw std::runtime_error(std::string("bad string escape \\") + n);
        } else {
            unescaped += value[i];
        }
    }
    // Only %% is accepted; a single % would start a field code such as %u. For 50%% the first %
    // passes the check, i moves on to the second, and that one alone is copied.
    std::string expanded;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        if (unescaped[i] == '%') {
            if (i + 1 >= unescaped.size() || unescaped[i + 1] != '%')
                throw std::runtime_error("field code in program path");
            ++i;
        }
        expanded += unescaped[i];
    }
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < expanded.size()) {
        if (expanded[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        if (expanded[i] == '"') {
            // The loop has no end condition of its own: it leaves at the closing quote, with i
            // already past it, or throws when the text runs out first.
            for (++i;; ++i) {
                if (i >= expanded.size()) throw std::runtime_error("unterminated quote");
                const char c = expanded[i];
                if (c == '"') {
                    ++i;
                    break;
                }
                if (c == '\\') {
                    // at() makes a backslash with nothing after it throw std::out_of_range.
                    const char n = expanded.at(++i);
                    if (n != '"' && n != '`' && n != '$' && n != '\\')
                        throw std::runtime_error("stray backslash inside quotes");
                    arg += n;
                } else if (c == '"' || c == '`' || c == '$') {
                    throw std::runtime_error("reserved character left unescaped");
                } else {
                    arg += c;
                }
            }
        } else {
            while (i < expanded.size() && expanded[i] != ' ') arg += expanded[i++];
        }
        args.push_back(arg);
    }
    return args;
}

class ExecQuoting : public testing::TestWithParam<std::string> {};

TEST_P(ExecQuoting, StartsExactlyThatProgram)
{
    const std::string& path = GetParam();
    const std::string exec = QuoteExecProgram(path);
    // The one-element vector catches a path that was split at a space as well as one that was
    // changed. The path ending in %u must come back with it as plain text.
    EXPECT_EQ(DesktopArguments(exec), std::vector<std::string>{path}) << "Exec=" << exec;
    EXPECT_EQ(ParseAutostartProgram(FormatAutostartEntry("Sorvane", path)), path);
}

INSTANTIATE_TEST_SUITE_P(AwkwardPaths, ExecQuoting,
    testing::Values("/usr/bin/sorvane", "/home/u/My Programs/sorvane", "/opt/\"quoted\"/sorvane",
        "/opt/100%/sorvane %u", "/opt/$HOME/`id`/sorvane", "/opt/back\\slash\\\\/sorvane", "/opt/tab\there/new\nline",
        "/opt/ünïcødé/sorvane", "/opt/trailing/\\", "/opt/a;b&c|d>e/sorvane", "/opt/ lead and trail "));

TEST(ExecQuoting, WritesTheEscapesTheRulesAskFor)
{
    EXPECT_EQ(QuoteExecProgram("/opt/my app/sorvane"), "\"/opt/my app/sorvane\"");
    // Two layers of escaping multiply: quoting turns the one backslash into two, and the string
    // escape doubles each, so the file holds four.
    EXPECT_EQ(QuoteExecProgram("/a\\b"), "\"/a\\\\\\\\b\"");
    EXPECT_EQ(QuoteExecProgram("/a\"b"), "\"/a\\\\\"b\"");
    EXPECT_EQ(QuoteExecProgram("/50%"), "\"/50%%\"");
}

TEST(ExecQuoting, RefusesPathsAnEntryCannotCarry)
{
    // The bell is refused although tab and newline pass above. The bytes C0 AF are an overlong
    // form of the slash, which UTF-8 forbids. The length 10 keeps the NUL and the x behind it in
    // the string; without it the path would end at /opt/nul.
    for (const std::string& path : {std::string(), std::string("/opt/bell\a"), std::string("/opt/\xff\xfe"),
             std::string("/opt/\xc0\xaf"), std::string("/opt/nul\0x", 10)})
        EXPECT_THROW(QuoteExecProgram(path), std::invalid_argument) << path;
    EXPECT_THROW(FormatAutostartEntry("a/b", "/x"), std::invalid_argument);
    EXPECT_THROW(FormatAutostartEntry("..", "/x"), std::invalid_argument);
    EXPECT_THROW(FormatAutostartEntry("", "/x"), std::invalid_argument);
}

TEST(AutostartEntry, IsACompleteApplicationEntry)
{
    const std::string entry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    // The newlines at both ends make each text match a whole line, not the tail of a longer key.
    for (const char* line : {"\nType=Application\n", "\nName=Sorvane\n", "\nExec=\"/usr/bin/sorvane\"\n",
             "\nX-GNOME-Autostart-enabled=true\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
}

TEST(AutostartEntry, AHidingEntryIsTheSameEntrySwitchedOff)
{
    const std::string path = "/opt/Gadget Folder/sorvane";
    const std::string hiding = FormatHidingAutostartEntry("Sorvane", path);
    EXPECT_NE(hiding.find("\nHidden=true\n"), std::string::npos) << hiding;
    EXPECT_EQ(hiding.find("X-GNOME-Autostart-enabled"), std::string::npos) << hiding;
    EXPECT_EQ(ParseAutostartProgram(hiding), "") << "a hiding entry starts nothing";
    // Without its Hidden line it would be a well-formed entry for the same program.
    std::string shown = hiding;
    // Twelve is the length of Hidden=true with its newline, so no empty line stays behind.
    shown.erase(shown.find("Hidden=true\n"), 12);
    EXPECT_EQ(ParseAutostartProgram(shown), path);
    EXPECT_THROW(FormatHidingAutostartEntry("../x", path), std::invalid_argument);
}

struct ParseCase {
    const char* Name;
    const char* Text;
    const char* Program;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.Name; }

class EntryReading : public testing::TestWithParam<ParseCase> {};

TEST_P(EntryReading, FindsTheProgramOnlyInAValidVisibleEntry)
{
    EXPECT_EQ(ParseAutostartProgram(GetParam().Text), GetParam().Program);
}

// Arguments after the program are dropped, as with --x and %U. The Desktop Entry group has to be
// the first one: otherGroupFirst holds a full entry and still yields no program. A single line
// that is no key, comment or group voids the entry, even with a good Exec line after it.
INSTANTIATE_TEST_SUITE_P(Entries, EntryReading,
    testing::Values(
        ParseCase{"plain", "[Desktop Entry]\nType=Application\nName=S\nExec=/usr/bin/s --x\n", "/usr/bin/s"},
        ParseCase{"commentsAndSpaces", "# made by hand\n\n[Desktop Entry]\nType = Application\nExec =  s\n", "s"},
        ParseCase{"crlf", "[Desktop Entry]\r\nType=Application\r\nExec=\"/a b/s\" %U\r\n", "/a b/s"},
        ParseCase{
            "laterGroupIgnored", "[Desktop Entry]\nType=Application\nExec=/s\n[Desktop Action x]\nExec=/other\n", "/s"},
        ParseCase{"firstExecKept", "[Desktop Entry]\nType=Application\nExec=/one\nExec=/two\n", "/one"},
        ParseCase{"notAnEntry", "Exec=/usr/bin/s\n", ""},
        ParseCase{"otherGroupFirst", "[Something]\n[Desktop Entry]\nType=Application\nExec=/s\n", ""},
        ParseCase{"noType", "[Desktop Entry]\nExec=/s\n", ""},
        ParseCase{"linkType", "[Desktop Entry]\nType=Link\nExec=/s\n", ""},
        ParseCase{"noExec", "[Desktop Entry]\nType=Application\nName=S\n", ""},
        ParseCase{"emptyExec", "[Desktop Entry]\nType=Application\nExec=\n", ""},
        ParseCase{"openQuote", "[Desktop Entry]\nType=Application\nExec=\"/a b\n", ""},
        ParseCase{"hidden", "[Desktop Entry]\nType=Application\nExec=/s\nHidden=true\n", ""},
        ParseCase{"garbageLine", "[Desktop Entry]\nType=Application\nthis is not a key\nExec=/s\n", ""},
        ParseCase{"binary",
            "\x7f"
            "ELF\x02\x01\x01",
            ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.Name); });

}  // namespace

/*
 * Runs the store of autostart entries against real files in a temporary folder. The fixture points
 * the XDG variables at that folder, so a store built with just a name finds its user and system
 * places there. The tests then write, hide and remove through the store and compare the files
 * themselves, byte for byte where it matters. They cover which entry is in force, what must stay
 * untouched, and what is left after a failure. The last two tests put AutoRun on top and carry its
 * state from one start to the next through the files alone.
 */
#include "linux/XdgAutostartEntries.h"

#include "interaction/AutoRun.h"
#include "interaction/DesktopEntry.h"

#include <gtest/gtest.h>

#include "tests/FileAccessAsNobody.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr auto User = EntryPlace::ThisUser;
constexpr auto System = EntryPlace::SystemWide;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sets or unsets an environment variable for the life of the object and then puts the former state
// back, including having been unset. Nested objects for the same name work because they end in
// reverse order. The name is kept as a pointer, so it has to outlive the object; the tests pass
// literals.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        // The old value is copied before the change, because setenv may invalidate the text getenv
        // points to.
        if (const char* old = std::getenv(name)) Old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (Old)
            ::setenv(Name, Old->c_str(), 1);
        else
            ::unsetenv(Name);
    }

private:
    const char* Name;
    std::optional<std::string> Old;
};

// A private config home (not yet created) and an existing stand-in for the system's folder, both
// given through the environment as a desktop session gives them.
class XdgEntries : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders. An earlier run may have left a folder of the same name, so it is
        // cleared first.
        Root = fs::temp_directory_path() / ("sorvane-xdg-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(SystemFolder());
        // emplace builds the EnvVar in place; assigning from a temporary would put the old value
        // back as soon as the temporary ended.
        ConfigHome.emplace("XDG_CONFIG_HOME", (Root / "config").string());
        ConfigDirs.emplace("XDG_CONFIG_DIRS", (Root / "etc-xdg").string());
    }
    void TearDown() override
    {
        ConfigHome.reset();
        ConfigDirs.reset();
        fs::remove_all(Root);
    }

    fs::path UserEntry() const { return Root / "config" / "autostart" / "Sorvane.desktop"; }
    fs::path SystemFolder() const { return Root / "etc-xdg" / "autostart"; }
    fs::path SystemEntry() const { return SystemFolder() / "Sorvane.desktop"; }

    fs::path Root;
    std::optional<EnvVar> ConfigHome;
    std::optional<EnvVar> ConfigDirs;
};

TEST_F(XdgEntries, WritesAPrivateFolderAndReadsThePathBack)
{
    XdgAutostartEntries store("Sorvane");
    const std::string path = "/home/u/My \"Apps\"/$100%/sorvane";
    EXPECT_EQ(store.Program(User), "");

    store.Write(User, path);
    ASSERT_TRUE(fs::is_regular_file(UserEntry()));
    struct stat info {};
    ASSERT_EQ(::stat((Root / "config" / "autostart").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: everything for
    // the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(store.Program(User), path);
    EXPECT_EQ(Slurp(UserEntry()), FormatAutostartEntry("Sorvane", path));
    EXPECT_EQ(store.Program(System), "");
    for (const auto& e : fs::directory_iterator(UserEntry().parent_path()))
        EXPECT_EQ(e.path().filename(), "Sorvane.desktop") << "no temporary file is left";

    EXPECT_TRUE(store.Remove(User));
    EXPECT_FALSE(fs::exists(UserEntry()));
    // Removing an entry that isn't there is no error; the result only tells whether something was
    // deleted.
    EXPECT_FALSE(store.Remove(User));
}

TEST_F(XdgEntries, SystemEntriesAreReadButNeverWrittenOrDeleted)
{
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    XdgAutostartEntries store("Sorvane");
    EXPECT_EQ(store.Program(System), "/usr/bin/sorvane");
    EXPECT_THROW(store.Write(System, "/opt/sorvane"), std::exception);
    EXPECT_THROW(store.Remove(System), std::exception);
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
    // A refused change to the system's entry must not turn into an entry for the user instead.
    EXPECT_FALSE(fs::exists(UserEntry()));

    fs::remove(SystemEntry());
    // With the file gone, a write would have to create it, and that is refused too.
    EXPECT_THROW(store.Write(System, "/opt/sorvane"), std::exception);
    EXPECT_FALSE(fs::exists(SystemEntry()));

    // This store gets its folders directly, not from the environment. Asking about a folder that
    // doesn't exist gives no program and doesn't create it.
    XdgAutostartEntries missing("Sorvane", Root / "config" / "autostart", {Root / "no-such-folder"});
    EXPECT_EQ(missing.Program(System), "");
    EXPECT_FALSE(fs::exists(Root / "no-such-folder"));
}

TEST_F(XdgEntries, TheUsersEntryStandsInForTheSystemsAndCanHideIt)
{
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    XdgAutostartEntries store("Sorvane");

    store.Write(User, "/opt/sorvane");
    EXPECT_EQ(store.Program(User), "/opt/sorvane");
    EXPECT_EQ(store.Program(System), "") << "the user's entry is the one in force";

    store.HideSystemWide("/opt/sorvane");
    EXPECT_EQ(Slurp(UserEntry()), FormatHidingAutostartEntry("Sorvane", "/opt/sorvane"));
    EXPECT_EQ(store.Program(User), "");
    EXPECT_EQ(store.Program(System), "");

    // Even an entry the desktop cannot use stands in for the system's.
    Put(UserEntry(), "not an entry\n");
    EXPECT_EQ(store.Program(System), "");

    // Removing the user's entry, whatever it held, brings the system's back into force.
    EXPECT_TRUE(store.Remove(User));
    EXPECT_EQ(store.Program(System), "/usr/bin/sorvane");
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
}

TEST_F(XdgEntries, TheMostImportantSystemFolderHoldingTheEntryDecides)
{
    {
        // The relative path and the empty element are skipped, the order is kept, and the slash
        // after /second doesn't end up doubled.
        EnvVar dirs("XDG_CONFIG_DIRS", "relative/xdg:/first::/second/");
        EXPECT_EQ(XdgAutostartEntries::SystemAutostartFolders(),
            (std::vector<fs::path>{"/first/autostart", "/second/autostart"}));
    }
    // An unset variable and an empty one both fall back to the standard folder.
    for (const std::optional<std::string>& unset : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        EnvVar dirs("XDG_CONFIG_DIRS", unset);
        EXPECT_EQ(XdgAutostartEntries::SystemAutostartFolders(), std::vector<fs::path>{"/etc/xdg/autostart"});
    }

    const fs::path first = Root / "vendor" / "autostart";
    fs::create_directories(first);
    EnvVar dirs("XDG_CONFIG_DIRS", (Root / "vendor").string() + ":" + (Root / "etc-xdg").string());
    Put(SystemEntry(), FormatAutostartEntry("Sorvane", "/usr/bin/sorvane"));
    XdgAutostartEntries store("Sorvane");
    // The vendor folder comes first but holds no entry yet, so the search goes on to the next one.
    EXPECT_EQ(store.Program(System), "/usr/bin/sorvane");
    Put(first / "Sorvane.desktop", FormatHidingAutostartEntry("Sorvane", "/usr/bin/sorvane"));
    EXPECT_EQ(store.Program(System), "") << "hidden by a more important folder";
}

TEST_F(XdgEntries, ASymlinkAtTheEntryIsReplacedNotWrittenThrough)
{
    // No write has created the folder yet, and the link needs it to exist.
    fs::create_directories(UserEntry().parent_path());
    const fs::path victim = Root / "victim.txt";
    Put(victim, "keep me");
    fs::create_symlink(victim, UserEntry());

    XdgAutostartEntries store("Sorvane");
    store.Write(User, "/usr/bin/sorvane");
    EXPECT_EQ(Slurp(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(UserEntry()));
    EXPECT_EQ(store.Program(User), "/usr/bin/sorvane");

    fs::remove(UserEntry());
    fs::create_symlink(victim, UserEntry());
    store.HideSystemWide("/usr/bin/sorvane");
    EXPECT_EQ(Slurp(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(UserEntry()));

    fs::remove(UserEntry());
    fs::create_symlink(victim, UserEntry());
    // Remove takes away the link and leaves the file it points to.
    EXPECT_TRUE(store.Remove(User));
    EXPECT_EQ(Slurp(victim), "keep me");
}

TEST_F(XdgEntries, UnreadableEntriesCountAsAbsentAndBadNamesAreRefused)
{
    XdgAutostartEntries store("Sorvane");
    Put(SystemEntry(), "this is not a desktop entry\n");
    EXPECT_EQ(store.Program(System), "");
    fs::remove(SystemEntry());
    fs::create_directory(SystemEntry());  // a folder where the file should be
    EXPECT_EQ(store.Program(System), "");

    // With ../escape the path would be autostart/../escape.desktop, which lies in the config
    // folder; the check below looks for it there. A line break in the name would start a new line
    // inside the entry.
    for (const char* name : {"../escape", "", "..", "two\nlines"})
        EXPECT_THROW(XdgAutostartEntries{name}, std::invalid_argument) << name;
    EXPECT_FALSE(fs::exists(Root / "config" / "escape.desktop"));
}

TEST_F(XdgEntries, UserFolderFollowsTheXdgRules)
{
    EXPECT_EQ(XdgAutostartEntries::UserAutostartFolder(), Root / "config" / "autostart");
    // HOME is replaced as well, since the cases below fall back to .config under it; a relative
    // XDG_CONFIG_HOME counts as unset.
    EnvVar home("HOME", (Root / "home").string());
    for (const std::optional<std::string>& config :
        {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"relative/config"}}) {
        EnvVar xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(XdgAutostartEntries::UserAutostartFolder(), Root / "home" / ".config" / "autostart");
    }
}

TEST_F(XdgEntries, AFailedWriteKeepsTheOldEntrySaysWhyAndLeavesNothingBehind)
{
    XdgAutostartEntries store("Sorvane");
    store.Write(User, "/opt/sorvane");
    const std::string old = Slurp(UserEntry());
    const fs::path folder = UserEntry().parent_path();
    // Read and execute without write lets anyone list the folder and reach its files, but not
    // create one in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere: the write meets the folder's permissions as an ordinary user.
    fs::permissions(Root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The execute bits on the parents let the other user pass through to the autostart folder.
    // Without them access would already fail higher up, and the test would not show what a
    // read-only folder does.
    fs::permissions(Root / "config", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    {
        FileAccessAsNobody identity;
        try {
            store.Write(User, "/usr/bin/sorvane");
            FAIL() << "a write into a read-only folder succeeded";
        } catch (const std::exception& error) {
            EXPECT_EQ(
                std::string(error.what()), "Cannot create file \"" + UserEntry().string() + "\". Permission denied");
        }
    }
    // The owner needs the write permission back, or TearDown could not empty the folder.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Slurp(UserEntry()), old);
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path());
    // The old entry is the only file left, so the failed write left no temporary file beside it.
    EXPECT_EQ(names, std::vector<fs::path>{UserEntry()});
}

TEST_F(XdgEntries, AutoRunKeepsTheEntryAcrossStarts)
{
    const std::string exe = "/opt/Sorvane App/sorvane";
    {
        // Each block stands for one program start: store and AutoRun are built anew, so only the
        // file can tell the second start what the first one did.
        XdgAutostartEntries store("Sorvane");
        AutoRun autoRun(store, exe);
        EXPECT_FALSE(autoRun.IsOn());
        autoRun.Enable();
    }
    EXPECT_EQ(ParseAutostartProgram(Slurp(UserEntry())), exe);
    {
        XdgAutostartEntries store("Sorvane");
        AutoRun autoRun(store, exe);
        EXPECT_TRUE(autoRun.IsOn());
        EXPECT_EQ(autoRun.Place(), User);
        autoRun.Disable();
    }
    // With no system entry to hide, switching off deletes the user's file and leaves no hiding
    // entry.
    EXPECT_FALSE(fs::exists(UserEntry()));
}

TEST_F(XdgEntries, ASystemEntryIsHiddenAndShownForTheUserAndStaysAsItIs)
{
    const std::string exe = "/opt/Sorvane App/sorvane";
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    {
        XdgAutostartEntries store("Sorvane");
        AutoRun autoRun(store, exe);
        // The system's entry names another program path than exe and still counts as on.
        EXPECT_TRUE(autoRun.IsOn());
        EXPECT_EQ(autoRun.Place(), System);
        autoRun.Disable();
    }
    // Switching off can't touch the system's file, so it leaves a hiding entry for the user,
    // written with this program's own path.
    EXPECT_EQ(Slurp(UserEntry()), FormatHidingAutostartEntry("Sorvane", exe));
    {
        XdgAutostartEntries store("Sorvane");
        AutoRun autoRun(store, exe);
        EXPECT_FALSE(autoRun.IsOn()) << "the hidden entry counts as off";
        autoRun.Enable();
    }
    // Switching on again replaces the hiding entry with a visible one for exe; it doesn't just
    // delete it to let the system's entry show.
    EXPECT_EQ(ParseAutostartProgram(Slurp(UserEntry())), exe);
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
}

}  // namespace

/*
 * Checks how XdgAutostartStore keeps registry-style Run values as .desktop files in autostart
 * folders, first by calling the store itself and then through the runner that
 * CreateGadgetAutoRunner builds on it. Each case works in its own temporary tree, which the
 * XdgStore fixture announces through XDG_CONFIG_HOME and XDG_CONFIG_DIRS before any store is
 * constructed. CurrentUser values belong to the config side of that tree and LocalMachine values
 * to the etc-xdg side. Put and Slurp go straight to the disk, so the store's answers are compared
 * with the files themselves.
 */
#include "linux/XdgAutostartStore.h"

#include "interaction/AutoRunner.h"
#include "interaction/DesktopEntry.h"

#include <gtest/gtest.h>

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

const std::string RunKey = RunKeyPathFor(AutoRunKind::Run);
constexpr auto CU = RegistryLocation::CurrentUser;
constexpr auto LM = RegistryLocation::LocalMachine;

// A file that cannot be opened gives an empty string, so a comparison with expected text fails for
// a missing file too.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// next line reads it. The parent folder must already exist, because a failed open goes unreported.
void Put(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// Guards for the same variable may nest as long as they end in reverse order: a guard inside a
// test body gives back the fixture's value before TearDown gives back the one from outside.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        // Copied before the change below, since setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name))
            Old = old;
        // No value removes the variable, while an empty string leaves it set but empty; the tests
        // need both states.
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
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* Name;
    // Empty when the variable was not set before, so that the destructor removes it instead of
    // leaving it blank.
    std::optional<std::string> Old;
};

// A private config home (not yet created) and an existing stand-in for the system's folder, both
// given through the environment as a desktop session gives them.
class XdgStore : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs side by side out of each other's files;
        // whatever an earlier run left under the same name is cleared next.
        Root = fs::temp_directory_path() /
               ("sorvane-xdg-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(SystemFolder());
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
    // Optional because the values depend on Root, which is known only once SetUp runs.
    std::optional<EnvVar> ConfigHome;
    std::optional<EnvVar> ConfigDirs;
};

TEST_F(XdgStore, WritesAPrivateFolderAndReadsThePathBack)
{
    XdgAutostartStore store;
    // Space, quotes, dollar and percent all have a special meaning in a desktop entry's Exec line,
    // so getting the same path back shows that quoting and unquoting match.
    const std::string path = "/home/u/My \"Apps\"/$100%/sorvane";
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "");

    store.WriteString(CU, RunKey, "Sorvane", path);
    ASSERT_TRUE(fs::is_regular_file(UserEntry()));
    struct stat info {};
    ASSERT_EQ(::stat((Root / "config" / "autostart").c_str(), &info), 0);
    // The mask drops the file type bits; 0700 leaves the folder to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), path);
    EXPECT_EQ(Slurp(UserEntry()), FormatAutostartEntry("Sorvane", path));
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");
    for (const auto& e : fs::directory_iterator(UserEntry().parent_path()))
        EXPECT_EQ(e.path().filename(), "Sorvane.desktop") << "no temporary file is left";

    EXPECT_TRUE(store.DeleteValue(CU, RunKey, "Sorvane"));
    EXPECT_FALSE(fs::exists(UserEntry()));
    // Deleting what is no longer there answers false and is not an error.
    EXPECT_FALSE(store.DeleteValue(CU, RunKey, "Sorvane"));
}

TEST_F(XdgStore, SystemEntriesAreReadButNeverWrittenOrDeleted)
{
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    XdgAutostartStore store;
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "/usr/bin/sorvane");
    EXPECT_THROW(store.WriteString(LM, RunKey, "Sorvane", "/opt/sorvane"), std::exception);
    EXPECT_THROW(store.DeleteValue(LM, RunKey, "Sorvane"), std::exception);
    // The refused calls neither touched the system's file nor fell back to writing the user's.
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
    EXPECT_FALSE(fs::exists(UserEntry()));

    // The refusal must not depend on an entry being there already.
    fs::remove(SystemEntry());
    EXPECT_THROW(store.WriteString(LM, RunKey, "Sorvane", "/opt/sorvane"), std::exception);
    EXPECT_FALSE(fs::exists(SystemEntry()));

    // The folders are passed in directly here, and reading must not create the one that is
    // missing.
    XdgAutostartStore missing(Root / "config" / "autostart", {Root / "no-such-folder"});
    EXPECT_EQ(missing.ReadString(LM, RunKey, "Sorvane"), "");
    EXPECT_FALSE(fs::exists(Root / "no-such-folder"));
}

TEST_F(XdgStore, TheUsersEntryStandsInForTheSystemsAndCanHideIt)
{
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    XdgAutostartStore store;

    store.WriteString(CU, RunKey, "Sorvane", "/opt/sorvane");
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "/opt/sorvane");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "") << "the user's entry is the one in force";

    store.HideValue(RunKey, "Sorvane", "/opt/sorvane");
    // The hiding entry stays on disk as a file: it reads as empty for the user and still keeps the
    // system's entry out of force.
    EXPECT_EQ(Slurp(UserEntry()), FormatHidingAutostartEntry("Sorvane", "/opt/sorvane"));
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");

    // Even an entry the desktop cannot use stands in for the system's.
    Put(UserEntry(), "not an entry\n");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");

    // Only the file's presence matters for deleting, not whether it can be parsed. Once it is
    // gone, the system's path shows again.
    EXPECT_TRUE(store.DeleteValue(CU, RunKey, "Sorvane"));
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "/usr/bin/sorvane");
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
}

TEST_F(XdgStore, TheMostImportantSystemFolderHoldingTheEntryDecides)
{
    {
        // The relative part and the empty one are dropped, the slash at the end of /second/ makes
        // no difference, and the order of the rest is kept.
        EnvVar dirs("XDG_CONFIG_DIRS", "relative/xdg:/first::/second/");
        EXPECT_EQ(XdgAutostartStore::SystemAutostartFolders(),
                  (std::vector<fs::path>{"/first/autostart", "/second/autostart"}));
    }
    for (const std::optional<std::string>& unset : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        EnvVar dirs("XDG_CONFIG_DIRS", unset);
        EXPECT_EQ(XdgAutostartStore::SystemAutostartFolders(), std::vector<fs::path>{"/etc/xdg/autostart"});
    }

    const fs::path first = Root / "vendor" / "autostart";
    fs::create_directories(first);
    // The vendor folder is listed first and therefore outranks etc-xdg.
    EnvVar dirs("XDG_CONFIG_DIRS", (Root / "vendor").string() + ":" + (Root / "etc-xdg").string());
    Put(SystemEntry(), FormatAutostartEntry("Sorvane", "/usr/bin/sorvane"));
    XdgAutostartStore store;
    // The vendor folder exists but holds no entry yet, so the search goes on to the next one.
    // After the Put below, the same store finds the hiding entry there and looks no further.
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "/usr/bin/sorvane");
    Put(first / "Sorvane.desktop", FormatHidingAutostartEntry("Sorvane", "/usr/bin/sorvane"));
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "") << "hidden by a more important folder";
}

TEST_F(XdgStore, ASymlinkAtTheEntryIsReplacedNotWrittenThrough)
{
    fs::create_directories(UserEntry().parent_path());
    const fs::path victim = Root / "victim.txt";
    Put(victim, "keep me");
    fs::create_symlink(victim, UserEntry());

    XdgAutostartStore store;
    store.WriteString(CU, RunKey, "Sorvane", "/usr/bin/sorvane");
    // Writing through the link would have overwritten this text.
    EXPECT_EQ(Slurp(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(UserEntry()));
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "/usr/bin/sorvane");

    // The link is made anew for each operation, as the one before has replaced it.
    fs::remove(UserEntry());
    fs::create_symlink(victim, UserEntry());
    store.HideValue(RunKey, "Sorvane", "/usr/bin/sorvane");
    EXPECT_EQ(Slurp(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(UserEntry()));

    fs::remove(UserEntry());
    fs::create_symlink(victim, UserEntry());
    // Deleting removes the link and leaves its target alone.
    EXPECT_TRUE(store.DeleteValue(CU, RunKey, "Sorvane"));
    EXPECT_EQ(Slurp(victim), "keep me");
}

// Reading finds nothing and deleting answers false, while writing and hiding throw, so that a
// value which cannot be stored is not lost silently.
TEST_F(XdgStore, KeyPathsWithoutACounterpartBehaveAsMissingKeys)
{
    XdgAutostartStore store;
    store.WriteString(CU, RunKey, "Sorvane", "/usr/bin/sorvane");
    for (AutoRunKind where : {AutoRunKind::RunOnce, AutoRunKind::RunServices, AutoRunKind::RunServicesOnce}) {
        const std::string key = RunKeyPathFor(where);
        EXPECT_EQ(store.ReadString(CU, key, "Sorvane"), "") << key;
        EXPECT_FALSE(store.DeleteValue(CU, key, "Sorvane")) << key;
        EXPECT_THROW(store.WriteString(CU, key, "Sorvane", "/x"), std::exception) << key;
        EXPECT_THROW(store.HideValue(key, "Sorvane", "/x"), std::exception) << key;
    }
    // The Run entry written at the start must survive the calls for the other keys.
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "/usr/bin/sorvane");
    EXPECT_FALSE(fs::exists(SystemEntry()));
}

TEST_F(XdgStore, UnreadableEntriesCountAsAbsentAndBadNamesAreRefused)
{
    XdgAutostartStore store;
    Put(SystemEntry(), "this is not a desktop entry\n");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");
    fs::remove(SystemEntry());
    fs::create_directory(SystemEntry()); // a folder where the file should be
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");

    // The value's name becomes part of the file name: config/autostart/../escape.desktop would be
    // config/escape.desktop, outside the autostart folder. Even reading refuses such a name.
    EXPECT_THROW(store.WriteString(CU, RunKey, "../escape", "/x"), std::invalid_argument);
    EXPECT_THROW(store.HideValue(RunKey, "../escape", "/x"), std::invalid_argument);
    EXPECT_THROW(store.ReadString(LM, RunKey, "../escape"), std::invalid_argument);
    EXPECT_THROW(store.WriteString(CU, RunKey, "", "/x"), std::invalid_argument);
    EXPECT_FALSE(fs::exists(Root / "config" / "escape.desktop"));
}

TEST_F(XdgStore, UserFolderFollowsTheXdgRules)
{
    EXPECT_EQ(XdgAutostartStore::UserAutostartFolder(), Root / "config" / "autostart");
    // HOME is moved into the tree so that the fallback folder is known. An unset, empty or
    // relative XDG_CONFIG_HOME must each lead to .config below it.
    EnvVar home("HOME", (Root / "home").string());
    for (const std::optional<std::string>& config : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                     std::optional<std::string>{"relative/config"}}) {
        EnvVar xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(XdgAutostartStore::UserAutostartFolder(), Root / "home" / ".config" / "autostart");
    }
}

// Every block builds a new store and runner, as a new start of the program would, so only the file
// carries the setting over.
TEST_F(XdgStore, TheProgramsComponentKeepsTheEntryAcrossStarts)
{
    const std::string exe = "/opt/Sorvane App/sorvane";
    {
        XdgAutostartStore store;
        auto runner = CreateGadgetAutoRunner(store, exe);
        EXPECT_FALSE(runner->AutoRun());
        runner->SetAutoRun(true);
    }
    EXPECT_EQ(ParseAutostartProgram(Slurp(UserEntry())), exe);
    {
        XdgAutostartStore store;
        auto runner = CreateGadgetAutoRunner(store, exe);
        EXPECT_TRUE(runner->AutoRun());
        EXPECT_EQ(runner->RegLocation(), CU);
        runner->SetAutoRun(false);
    }
    // With no system entry to hide, switching off removes the user's file altogether.
    EXPECT_FALSE(fs::exists(UserEntry()));
}

TEST_F(XdgStore, ASystemEntryIsHiddenAndShownForTheUserAndStaysAsItIs)
{
    const std::string exe = "/opt/Sorvane App/sorvane";
    const std::string systemEntry = FormatAutostartEntry("Sorvane", "/usr/bin/sorvane");
    Put(SystemEntry(), systemEntry);
    {
        XdgAutostartStore store;
        auto runner = CreateGadgetAutoRunner(store, exe);
        // The system's entry names another path than exe and still counts as on.
        EXPECT_TRUE(runner->AutoRun());
        EXPECT_EQ(runner->RegLocation(), LM);
        runner->SetAutoRun(false);
    }
    // Deleting could not switch this one off, so a hiding entry is written, carrying the runner's
    // own path and not the system's.
    EXPECT_EQ(Slurp(UserEntry()), FormatHidingAutostartEntry("Sorvane", exe));
    {
        XdgAutostartStore store;
        auto runner = CreateGadgetAutoRunner(store, exe);
        EXPECT_FALSE(runner->AutoRun()) << "the hidden entry counts as off";
        runner->SetAutoRun(true);
    }
    EXPECT_EQ(ParseAutostartProgram(Slurp(UserEntry())), exe);
    EXPECT_EQ(Slurp(SystemEntry()), systemEntry);
}

} // namespace

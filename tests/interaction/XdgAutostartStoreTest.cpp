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

namespace fs = std::filesystem;

namespace {

const std::string RunKey = RunKeyPathFor(AutoRunKind::Run);
constexpr auto CU = RegistryLocation::CurrentUser;
constexpr auto LM = RegistryLocation::LocalMachine;

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : Name(name)
    {
        if (const char* old = std::getenv(name))
            Old = old;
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

// A private config home (not yet created) and an existing stand-in for the system folder.
class XdgStore : public testing::Test {
protected:
    void SetUp() override
    {
        Root = fs::temp_directory_path() /
               ("sorvane-xdg-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root / "etc-xdg-autostart");
        ConfigHome.emplace("XDG_CONFIG_HOME", (Root / "config").string());
    }
    void TearDown() override
    {
        ConfigHome.reset();
        fs::remove_all(Root);
    }

    fs::path UserEntry() const { return Root / "config" / "autostart" / "Sorvane.desktop"; }
    fs::path SystemFolder() const { return Root / "etc-xdg-autostart"; }
    fs::path SystemEntry() const { return SystemFolder() / "Sorvane.desktop"; }

    fs::path Root;
    std::optional<EnvVar> ConfigHome;
};

TEST_F(XdgStore, WritesAPrivateFolderAndReadsThePathBack)
{
    XdgAutostartStore store(SystemFolder());
    const std::string path = "/home/u/My \"Apps\"/$100%/sorvane";
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "");

    store.WriteString(CU, RunKey, "Sorvane", path);
    ASSERT_TRUE(fs::is_regular_file(UserEntry()));
    struct stat info {};
    ASSERT_EQ(::stat((Root / "config" / "autostart").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), path);
    EXPECT_EQ(Slurp(UserEntry()), FormatAutostartEntry("Sorvane", path));
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");
    for (const auto& e : fs::directory_iterator(UserEntry().parent_path()))
        EXPECT_EQ(e.path().filename(), "Sorvane.desktop") << "no temporary file is left";

    EXPECT_TRUE(store.DeleteValue(CU, RunKey, "Sorvane"));
    EXPECT_FALSE(fs::exists(UserEntry()));
    EXPECT_FALSE(store.DeleteValue(CU, RunKey, "Sorvane"));
}

TEST_F(XdgStore, SystemFolderIsUsedButNeverCreated)
{
    XdgAutostartStore store(SystemFolder());
    store.WriteString(LM, RunKey, "Sorvane", "/usr/bin/sorvane");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "/usr/bin/sorvane");
    EXPECT_FALSE(fs::exists(UserEntry()));

    XdgAutostartStore missing(Root / "no-such-folder");
    EXPECT_THROW(missing.WriteString(LM, RunKey, "Sorvane", "/usr/bin/sorvane"), std::exception);
    EXPECT_FALSE(fs::exists(Root / "no-such-folder"));
    EXPECT_EQ(missing.ReadString(LM, RunKey, "Sorvane"), "");
    EXPECT_FALSE(missing.DeleteValue(LM, RunKey, "Sorvane"));
}

TEST_F(XdgStore, ASymlinkAtTheEntryIsReplacedNotWrittenThrough)
{
    fs::create_directories(UserEntry().parent_path());
    const fs::path victim = Root / "victim.txt";
    Put(victim, "keep me");
    fs::create_symlink(victim, UserEntry());

    XdgAutostartStore store(SystemFolder());
    store.WriteString(CU, RunKey, "Sorvane", "/usr/bin/sorvane");
    EXPECT_EQ(Slurp(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(UserEntry()));
    EXPECT_EQ(store.ReadString(CU, RunKey, "Sorvane"), "/usr/bin/sorvane");

    fs::remove(UserEntry());
    fs::create_symlink(victim, UserEntry());
    EXPECT_TRUE(store.DeleteValue(CU, RunKey, "Sorvane"));
    EXPECT_EQ(Slurp(victim), "keep me");
}

TEST_F(XdgStore, KeyPathsWithoutACounterpartBehaveAsMissingKeys)
{
    XdgAutostartStore store(SystemFolder());
    store.WriteString(CU, RunKey, "Sorvane", "/usr/bin/sorvane");
    for (AutoRunKind where : {AutoRunKind::RunOnce, AutoRunKind::RunServices, AutoRunKind::RunServicesOnce}) {
        const std::string key = RunKeyPathFor(where);
        EXPECT_EQ(store.ReadString(CU, key, "Sorvane"), "") << key;
        EXPECT_FALSE(store.DeleteValue(CU, key, "Sorvane")) << key;
        EXPECT_THROW(store.WriteString(LM, key, "Sorvane", "/x"), std::exception) << key;
    }
    EXPECT_TRUE(fs::exists(UserEntry()));
    EXPECT_FALSE(fs::exists(SystemEntry()));
}

TEST_F(XdgStore, UnreadableEntriesCountAsAbsentAndBadNamesAreRefused)
{
    XdgAutostartStore store(SystemFolder());
    Put(SystemEntry(), "this is not a desktop entry\n");
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");
    fs::remove(SystemEntry());
    fs::create_directory(SystemEntry()); // a folder where the file should be
    EXPECT_EQ(store.ReadString(LM, RunKey, "Sorvane"), "");
    EXPECT_THROW(store.WriteString(LM, RunKey, "Sorvane", "/x"), std::exception);

    EXPECT_THROW(store.WriteString(CU, RunKey, "../escape", "/x"), std::invalid_argument);
    EXPECT_THROW(store.WriteString(CU, RunKey, "", "/x"), std::invalid_argument);
    EXPECT_FALSE(fs::exists(Root / "config" / "escape.desktop"));
}

TEST_F(XdgStore, UserFolderFollowsTheXdgRules)
{
    EXPECT_EQ(XdgAutostartStore::UserAutostartFolder(), Root / "config" / "autostart");
    EnvVar home("HOME", (Root / "home").string());
    for (const std::optional<std::string>& config : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                     std::optional<std::string>{"relative/config"}}) {
        EnvVar xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(XdgAutostartStore::UserAutostartFolder(), Root / "home" / ".config" / "autostart");
    }
}

TEST_F(XdgStore, TheProgramsComponentKeepsTheEntryAcrossStarts)
{
    const std::string exe = "/opt/Sorvane App/sorvane";
    {
        XdgAutostartStore store(SystemFolder());
        auto runner = CreateGadgetAutoRunner(store, exe);
        EXPECT_FALSE(runner->AutoRun());
        runner->SetAutoRun(true);
    }
    EXPECT_EQ(ParseAutostartProgram(Slurp(UserEntry())), exe);
    {
        XdgAutostartStore store(SystemFolder());
        auto runner = CreateGadgetAutoRunner(store, exe);
        EXPECT_TRUE(runner->AutoRun());
        EXPECT_EQ(runner->RegLocation(), CU);
        runner->SetAutoRun(false);
    }
    EXPECT_FALSE(fs::exists(UserEntry()));
}

} // namespace

/*
 * Checks the lock file that lets one holder through at a time: who gets it, which mode the file
 * has, what is refused at its path, and where that path lies. The fixture gives each test a new
 * folder, and guards are opened on paths inside it, so no lock in real use is touched. The path
 * test opens no guard; it swaps environment variables for a while and compares the computed path
 * with that folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "linux/InstanceGuard.h"

namespace fs = std::filesystem;

namespace {

class InstanceGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's in place, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/guard-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // Only the path is made here, not the file. Its last part must stay the name
        // InstanceLockPath uses, since LockPathIsPerUser compares the two.
        lock_ = (folder_ / "Sorvane.lock").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::string lock_;
};

// Sets or clears an environment variable for the life of the object.
class EnvOverride {
public:
    // A null value unsets the variable. Whether it was set before is kept apart from its old
    // value, so that an unset variable is unset again and not left as an empty string.
    EnvOverride(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride()
    {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST_F(InstanceGuardTest, OnlyOneHolderAtATime)
{
    InstanceGuard first(lock_);
    // Two guards in one process stand for two copies of the program, so the lock has to exclude a
    // second guard even within the same process.
    InstanceGuard second(lock_);
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Held());

    first.Release();
    EXPECT_TRUE(second.Acquire());
    EXPECT_FALSE(first.Acquire());
}

TEST_F(InstanceGuardTest, TheLockFileIsPrivateToTheUser)
{
    InstanceGuard guard(lock_);
    ASSERT_TRUE(guard.Acquire());
    struct stat st {};
    ASSERT_EQ(::stat(lock_.c_str(), &st), 0);
    // The mask keeps the permission, set-ID and sticky bits and drops the file type, so the mode
    // must be exactly 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(InstanceGuardTest, RefusesWhatIsNotAFileOfOurOwn)
{
    // The file the link leads to. Its one byte is read back at the end: a guard that followed the
    // link and emptied the file would leave no 'x'.
    const fs::path target = folder_ / "target";
    std::ofstream(target).put('x');
    struct Case {
        const char* Name;
        std::function<bool()> Make;  // false: cannot be arranged for this user
    };
    const Case cases[] = {
        {"a link to a file",
            [&] {
                fs::create_symlink(target, lock_);
                return true;
            }},
        {"a dangling link",
            [&] {
                fs::create_symlink(folder_ / "nowhere", lock_);
                return true;
            }},
        {"a folder", [&] { return fs::create_directory(lock_); }},
        {"a pipe", [&] { return ::mkfifo(lock_.c_str(), 0600) == 0; }},
        {"a file of another user",
            [&] {
                std::ofstream(lock_).put('x');
                // Only the superuser can give a file away; others meet this case only in shared folders.
                return ::geteuid() == 0 && ::chown(lock_.c_str(), 65534, 65534) == 0;
            }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left. For a link this removes the link and not its target,
        // and it also takes an empty folder.
        fs::remove(lock_);
        if (!c.Make()) continue;
        InstanceGuard guard(lock_);
        EXPECT_FALSE(guard.Acquire()) << c.Name;
        // Opening a dangling link with leave to create would bring its target into being.
        EXPECT_FALSE(fs::exists(folder_ / "nowhere")) << c.Name;
    }
    std::ifstream in(target);
    EXPECT_EQ(in.get(), 'x');
}

TEST_F(InstanceGuardTest, AMissingFolderCountsAsAnotherCopy)
{
    InstanceGuard guard((folder_ / "missing" / "Sorvane.lock").string());
    EXPECT_FALSE(guard.Acquire());
}

TEST_F(InstanceGuardTest, LockPathIsPerUser)
{
    {
        EnvOverride runtime("XDG_RUNTIME_DIR", folder_.c_str());
        EXPECT_EQ(InstanceLockPath(), lock_);
    }
    {
        // Without a runtime folder the lock goes to the temporary folder, which users may share,
        // so the name carries the user's number: Sorvane-1000.lock for user 1000.
        EnvOverride runtime("XDG_RUNTIME_DIR", nullptr);
        EnvOverride temporary("TMPDIR", folder_.c_str());
        EXPECT_EQ(InstanceLockPath(), (folder_ / ("Sorvane-" + std::to_string(::getuid()) + ".lock")).string());
    }
}

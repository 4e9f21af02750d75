// Runs the real program, each test with a private runtime folder and home, under the X display
// named by DISPLAY.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The environment variable goes before the path built in by the macro of the same name, so the
// tests can be run on another copy of the program without rebuilding. A variable that is set but
// empty counts as not given.
std::string ProgramPath()
{
    if (const char* given = std::getenv("SORVANE_PROGRAM"); given && *given) return given;
    return SORVANE_PROGRAM;
}

// Starts copies of the program as child processes and keeps their ids in running_ until they have
// been reaped. The copies of one test share a runtime folder and so compete for one lock; copies
// from different tests do not meet.
class SingleInstanceProgram : public testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display";
        char pattern[] = "/tmp/sorvane-run-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "runtime");
        // The runtime folder is meant to be open to its owner alone; replacing the mode sets
        // exactly that, whatever the umask left.
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(root_ / "home" / "Documents");
        // This is the program's whole environment. Nothing else is inherited from the tester, so
        // home, settings and documents all lead into root_.
        env_ = {"DISPLAY=" + std::string(display), "HOME=" + (root_ / "home").string(),
            "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
            "XDG_CONFIG_HOME=" + (root_ / "home" / ".config").string(),
            "XDG_DOCUMENTS_DIR=" + (root_ / "home" / "Documents").string(), "PATH=/usr/bin:/bin"};
        lock_ = (root_ / "runtime" / "Sorvane.lock").string();
    }

    void TearDown() override
    {
        // The copies are killed and reaped before the folder goes, so that none still writes there
        // while it is being removed.
        for (const pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        // TearDown runs even when SetUp skipped the test for want of a display, and root_ is still
        // empty then.
        if (!root_.empty()) fs::remove_all(root_);
    }

    // Returns as soon as the process is spawned, not when the program is ready; a test that needs
    // the lock taken calls WaitLockHeld afterwards.
    pid_t Start()
    {
        std::vector<char*> envp;
        // These pointers lead into the strings of env_, which must stay unchanged until the spawn.
        // The array has to end with a null pointer.
        for (auto& e : env_) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = ProgramPath();
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only standard output is discarded; standard error stays the test's own, so the program's
        // complaints remain visible.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        // posix_spawn returns its error number instead of setting errno, so 0 means success.
        const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(error, 0) << program;
        if (error == 0) running_.push_back(pid);
        return pid;
    }

    // The exit status once the process has ended, or nothing if it still runs after the wait.
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        // The body runs before the deadline is tested, so a patience of 0ms still gives one look,
        // followed by a single 20 ms sleep.
        do {
            int status = 0;
            // WNOHANG makes waitpid return 0 while the child runs. Once reaped, the id may be
            // given to another process, so it leaves running_ at once; otherwise TearDown could
            // kill a stranger.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running_, pid);
                return status;
            }
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // SIGKILL cannot be caught, so the copy gets no chance to tidy up or release its lock itself.
    void Kill(pid_t pid)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::erase(running_, pid);
    }

    // Whether some process holds the instance lock; probed without keeping it.
    bool LockHeld() const
    {
        // Opened without O_CREAT: a missing file means that no copy has taken the lock yet, and
        // the probe must not make one.
        const int fd = ::open(lock_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        // A flock lock belongs to the open file, so this separate opening conflicts with the
        // holder's. LOCK_NB makes a refusal come back at once, and a lock won here goes with the
        // close.
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    bool WaitLockHeld()
    {
        // 1500 looks 20 ms apart allow about 30 seconds for a slow start.
        for (int i = 0; i < 1500; ++i) {
            if (LockHeld()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Every path below a folder with its size and modification time.
    static std::vector<std::string> Snapshot(const fs::path& folder)
    {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::string line = entry.path().string();
            // A folder is listed by its path alone; a file added or removed below it shows up as a
            // line of its own.
            if (entry.is_regular_file()) {
                line += " " + std::to_string(entry.file_size()) + " " +
                        std::to_string(entry.last_write_time().time_since_epoch().count());
            }
            entries.push_back(line);
        }
        // The directory iterator promises no order, so the lines are sorted to let snapshots of an
        // unchanged folder compare equal.
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // False for a copy still running, for one ended by a signal, and for one that exited with
    // another status.
    static bool ExitedNormallyWithZero(const std::optional<int>& status)
    {
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }

    fs::path root_;
    std::vector<std::string> env_;
    std::string lock_;
    std::vector<pid_t> running_;
};

}  // namespace

TEST_F(SingleInstanceProgram, ASecondCopyEndsWithZeroWhileTheFirstRuns)
{
    const pid_t first = Start();
    ASSERT_TRUE(WaitLockHeld()) << "the first copy never took the lock";
    ASSERT_FALSE(WaitExit(first, 0ms));

    // The first copy prepares its settings folder as it starts; from then on only its own exit
    // may write there.
    for (int i = 0; i < 500 && fs::is_empty(root_ / "home" / "Documents"); ++i) std::this_thread::sleep_for(10ms);
    const auto before = Snapshot(root_ / "home" / "Documents");

    const pid_t second = Start();
    EXPECT_TRUE(ExitedNormallyWithZero(WaitExit(second, 30s)));
    EXPECT_FALSE(WaitExit(first, 500ms)) << "the first copy ended";
    // A refused copy touches no settings.
    EXPECT_EQ(Snapshot(root_ / "home" / "Documents"), before);
}

TEST_F(SingleInstanceProgram, ACopyStartsAfterTheFirstWasKilled)
{
    const pid_t first = Start();
    ASSERT_TRUE(WaitLockHeld());
    Kill(first);
    // A child the copy was starting (Qt may fork a helper before it runs it) shares the lock's
    // open file until its exec closes it, so the lock is let go at most a moment after the kill.
    bool released = false;
    // The assignment keeps the result of the last look for the check after the loop, which stops
    // at the first free lock or after 100 looks, about two seconds.
    for (int i = 0; i < 100 && !(released = !LockHeld()); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(released) << "the killed copy's lock was never let go";

    const pid_t next = Start();
    // The lock was seen free before this copy started, so a held lock now points to the new one.
    ASSERT_TRUE(WaitLockHeld()) << "the new copy never took the lock";
    EXPECT_FALSE(WaitExit(next, 1s)) << "the new copy ended";
}

TEST_F(SingleInstanceProgram, OfTwentyStartedTogetherExactlyOneKeepsRunning)
{
    std::vector<pid_t> copies;
    // No wait between the starts, so that the copies race for the lock.
    for (int i = 0; i < 20; ++i) copies.push_back(Start());

    std::vector<pid_t> alive = copies;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (alive.size() > 1 && std::chrono::steady_clock::now() < deadline) {
        // The predicate also reaps: an ended copy leaves running_ inside WaitExit and alive here.
        // A look at a running copy takes 20 ms, so a round over all 20 takes about 0.4 seconds.
        std::erase_if(alive, [&](pid_t pid) {
            const auto status = WaitExit(pid, 0ms);
            if (status) {
                EXPECT_TRUE(ExitedNormallyWithZero(status)) << "status " << *status;
            }
            return status.has_value();
        });
        std::this_thread::sleep_for(50ms);
    }
    // Fails if several are left at the deadline and also if none is, which keeps the call to front
    // below valid.
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_TRUE(WaitLockHeld());
    EXPECT_FALSE(WaitExit(alive.front(), 1s)) << "the last copy ended too";
}

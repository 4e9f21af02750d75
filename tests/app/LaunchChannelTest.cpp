// The channel a second launch reaches the running copy through: the request it heeds, and the
// peers it does not, even when they can reach the socket.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "linux/LaunchChannel.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;

// How a launch from another process went.
enum class Launch { Sent, NotSent, NoSuchUser };

void PrintTo(Launch launch, std::ostream* out)
{
    *out << (launch == Launch::Sent ? "sent" : launch == Launch::NotSent ? "not sent" : "no such user");
}

class LaunchChannelTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/launch-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        socket_ = LaunchSocketPath((folder_ / "Sorvane.lock").string());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the launch in a child of its own, as another user when a user is given. Once sent,
    // the request waits in the listener's queue.
    Launch LaunchFromChild(int asUser = -1)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (asUser >= 0 && (::setgid(static_cast<gid_t>(asUser)) != 0 || ::setuid(static_cast<uid_t>(asUser)) != 0))
                ::_exit(2);
            ::_exit(AskRunningCopyToComeForward(socket_) ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Launch::NotSent;
        if (WEXITSTATUS(status) == 2) return Launch::NoSuchUser;
        return WEXITSTATUS(status) == 0 ? Launch::Sent : Launch::NotSent;
    }

    fs::path folder_;
    std::string socket_;
};

}  // namespace

TEST_F(LaunchChannelTest, ASecondLaunchOfTheSameUserIsHeededOnce)
{
    LaunchListener listener(socket_);
    ASSERT_TRUE(listener.Active());
    EXPECT_EQ(socket_, (folder_ / "Sorvane.socket").string());
    EXPECT_FALSE(listener.AcceptRequest()) << "nobody has asked yet";
    ASSERT_EQ(LaunchFromChild(), Launch::Sent);
    EXPECT_TRUE(listener.AcceptRequest());
    EXPECT_FALSE(listener.AcceptRequest()) << "one launch, one request";
}

TEST_F(LaunchChannelTest, APeerThatSaysSomethingElseIsNotHeeded)
{
    LaunchListener listener(socket_);
    ASSERT_TRUE(listener.Active());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    constexpr char other[] = "go away now\n";
    ASSERT_EQ(::send(fd, other, sizeof other - 1, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof other - 1));
    ::close(fd);
    EXPECT_FALSE(listener.AcceptRequest());
}

// The socket is private to its user, but a shared folder or a careless mode may let others reach
// it: another user's launch, correctly worded, must still not bring the window forward.
TEST_F(LaunchChannelTest, ALaunchOfAnotherUserIsNotHeeded)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run a launch as user " << Nobody << " (nobody)";
    LaunchListener listener(socket_);
    ASSERT_TRUE(listener.Active());
    // Let anyone reach the socket, so that only the listener's own check stands in the way.
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(socket_.c_str(), 0777), 0);
    const Launch other = LaunchFromChild(static_cast<int>(Nobody));
    if (other == Launch::NoSuchUser) GTEST_SKIP() << "root here may not become user " << Nobody;
    ASSERT_EQ(other, Launch::Sent) << "the other user's launch did not get through";
    EXPECT_FALSE(listener.AcceptRequest());
    // The listener still answers its own user afterwards.
    ASSERT_EQ(LaunchFromChild(), Launch::Sent);
    EXPECT_TRUE(listener.AcceptRequest());
}

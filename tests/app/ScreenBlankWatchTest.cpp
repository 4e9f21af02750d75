// The server's word that it blanked the screen, and that it shows it again, on a real X display
// (the one in DISPLAY; skipped without one). xset asks the server to blank at once and to undo it.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "linux/ScreenBlankWatch.h"

namespace {

// Reads the server's notifications until the watch says blanked, or two seconds pass.
bool WaitForBlanked(ScreenBlankWatch& watch, bool blanked)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (watch.IsBlanked() != blanked && std::chrono::steady_clock::now() < deadline) {
        pollfd socket{watch.EventSocket(), POLLIN, 0};
        if (::poll(&socket, 1, 100) > 0 && !watch.HandleEvents()) return false;
    }
    return watch.IsBlanked() == blanked;
}

TEST(ScreenBlankWatch, FollowsTheServerBlankingAndUnblankingTheScreen)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    if (std::system("command -v xset >/dev/null") != 0) GTEST_SKIP() << "xset is missing";
    std::string why;
    auto watch = ScreenBlankWatch::Connect({}, why);
    ASSERT_NE(watch, nullptr) << why;
    ASSERT_EQ(std::system("xset s reset"), 0);
    ASSERT_TRUE(WaitForBlanked(*watch, false));

    ASSERT_EQ(std::system("xset s activate"), 0);
    EXPECT_TRUE(WaitForBlanked(*watch, true)) << "no word of the blanked screen";
    ASSERT_EQ(std::system("xset s reset"), 0);
    EXPECT_TRUE(WaitForBlanked(*watch, false)) << "no word of the screen shown again";
}

TEST(ScreenBlankWatch, NoServerIsToldWhy)
{
    std::string why;
    EXPECT_EQ(ScreenBlankWatch::Connect(":9999", why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace

// Ending the program: what the settings file holds afterwards, and a save that fails.
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

#include "tests/mainwindow/MainWindowHarness.h"

namespace {

namespace fs = std::filesystem;

class EndRequest : public ::testing::TestWithParam<const char*> {};

TEST_P(EndRequest, SavesTheChoicesAndTheWindowsCornerThenEnds)
{
    MainWindowHarness h(6);
    ASSERT_TRUE(h.Start());
    for (const char* item : {"perows", "Small2", "pusage", "Orange1", "N20FPS1", "N501"}) h.Trigger(item);
    h.Form().move(10, 20);
    ASSERT_FALSE(h.SettingsFileBytes().has_value()) << "no command saves";

    if (std::string(GetParam()) == "Exit")
        h.Trigger("Exit1");
    else
        h.Form().close();  // the window manager's close button, or any close request

    EXPECT_TRUE(h.QuitRequested());
    EXPECT_FALSE(h.Form().FrameTimer()->isActive());
    const std::vector<unsigned char> expected = {0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00,
                                                 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(h.SettingsFileBytes(), expected);
    EXPECT_TRUE(h.Calls.ErrorDialogs.isEmpty());
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndRequest, ::testing::Values("Exit", "CloseRequest"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Shutdown, ARunEndedAnyOtherWaySavesNothing)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    h.WriteSettingsFile(saved);
    const auto before = h.SettingsFileBytes();
    ASSERT_TRUE(h.Start());
    h.Trigger("perows");
    h.Trigger("N301");
    h.Form().move(500, 500);
    h.DestroyWindow();  // gone without Exit or a close request
    EXPECT_EQ(h.SettingsFileBytes(), before);
}

struct FailedSaveCase {
    const char* name;
    // Spoils the settings file's place; returns false when this system cannot be made to fail so.
    std::function<bool(MainWindowHarness&)> spoil;
    const char* systemText;
};

// Names the case in the test's output instead of dumping its bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }

class FailedSave : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, IsReportedAndTheProgramStillEnds)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.Opacity = 180;
    h.WriteSettingsFile(saved);
    const auto before = h.SettingsFileBytes();
    ASSERT_TRUE(h.Start());
    h.Trigger("perows");
    if (!GetParam().spoil(h)) GTEST_SKIP() << "this user can write anywhere";

    h.Trigger("Exit1");
    ASSERT_EQ(h.Calls.ErrorDialogs.size(), 1);
    EXPECT_TRUE(h.Calls.ErrorDialogs[0].contains(GetParam().systemText)) << h.Calls.ErrorDialogs[0].toStdString();
    EXPECT_TRUE(h.QuitRequested());
    // A second close request does not try again.
    h.Form().close();
    EXPECT_EQ(h.Calls.ErrorDialogs.size(), 1);
    // The old file, where one is left, is whole.
    if (fs::is_regular_file(h.SettingsFilePath())) {
        EXPECT_EQ(h.SettingsFileBytes(), before);
    }
    std::error_code ignored;
    fs::permissions(h.SettingsFolder(), fs::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FailedSave,
    ::testing::Values(
        FailedSaveCase{"FolderInTheFilesPlace",
                       [](MainWindowHarness& h) {
                           fs::remove(h.SettingsFilePath());
                           fs::create_directory(h.SettingsFilePath());
                           return true;
                       },
                       "Is a directory"},
        FailedSaveCase{"FileInTheFoldersPlace",
                       [](MainWindowHarness& h) {
                           fs::remove_all(h.SettingsFolder());
                           std::ofstream(h.SettingsFolder().substr(0, h.SettingsFolder().size() - 1)) << "x";
                           return true;
                       },
                       "Not a directory"},
        FailedSaveCase{"ReadOnlyFolder",
                       [](MainWindowHarness& h) {
                           if (::geteuid() == 0) return false;
                           fs::permissions(h.SettingsFolder(), fs::perms::owner_read | fs::perms::owner_exec);
                           return true;
                       },
                       "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Ending the program from the Qt window: the close event and Exit save through the real settings
// file, and a save the file system refuses is shown while the program still ends.
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "tests/FileAccessAsNobody.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

namespace fs = std::filesystem;

class EndRequest : public ::testing::TestWithParam<const char*> {};

TEST_P(EndRequest, SavesTheChoicesAndTheWindowsCornerThenEnds)
{
    MainWindowHarness h(6);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    for (MenuItem item : {MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::ColorHand,
             MenuItem::Speed20, MenuItem::Opacity50})
        h.Trigger(item);
    h.Window().move(10, 20);

    if (std::string(GetParam()) == "Exit")
        h.Trigger(MenuItem::Exit);
    else
        h.Window().close();  // the window manager's close button, or any close request

    EXPECT_TRUE(h.QuitRequested());
    EXPECT_FALSE(h.Window().FrameTimer()->isActive());
    // The window takes no more input, and stays on show until the program is gone.
    EXPECT_FALSE(h.Window().isEnabled());
    EXPECT_FALSE(h.Window().PopupMenu()->isVisible());
    EXPECT_TRUE(h.Window().isVisible());
    const std::vector<unsigned char> expected = {0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00,
        0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(h.SettingsFileBytes(), expected);
    EXPECT_TRUE(h.Calls.ErrorDialogs.isEmpty());
    EXPECT_TRUE(h.Calls.ErrorReports.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, EndRequest, ::testing::Values("Exit", "CloseEvent"),
    [](const auto& info) { return std::string(info.param); });

TEST(Shutdown, DestroyingTheWindowKeepsWhatWasChosenInTheRealFile)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.WindowLeft = 100;
    saved.WindowTop = 200;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    h.Trigger(MenuItem::Rows);
    h.Trigger(MenuItem::Opacity30);
    h.DestroyWindow();  // gone without Exit or a close request, as a killed process goes
    GaugeSettings expected = saved;
    expected.LayoutRows = ChoiceOn;
    expected.Opacity = 77;
    const SettingsBytes bytes = EncodeSettings(expected);
    EXPECT_EQ(h.SettingsFileBytes(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

struct FailedSaveCase {
    const char* Name;
    // Spoils the settings file's place.
    std::function<void(MainWindowHarness&)> spoil;
    const char* SystemText;
    bool AsNobody = false;  // as root, the save runs as an unprivileged user
};

// Names the case in the test's output instead of dumping its bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.Name; }

class FailedSave : public ::testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, IsShownAndTheProgramStillEnds)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.Opacity = 180;
    h.WriteSettingsFile(saved);
    const auto before = h.SettingsFileBytes();
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    GetParam().spoil(h);

    {
        std::optional<FileAccessAsNobody> identity;
        if (GetParam().AsNobody && ::geteuid() == 0) {
            identity.emplace();
            ASSERT_TRUE(FileAccessAsNobody::IsNobody());
            // The folder must be reachable, so that the write is what fails.
            const int folder = ::open(h.SettingsFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(folder, 0) << "the settings folder is out of nobody's reach";
            ::close(folder);
        }
        // A change while the program runs is not kept either: told at once, without a dialog.
        h.Trigger(MenuItem::Rows);
        EXPECT_EQ(h.Calls.ErrorReports.size(), 1);
        h.Trigger(MenuItem::Exit);
    }
    ASSERT_EQ(h.Calls.ErrorDialogs.size(), 1);
    EXPECT_TRUE(h.Calls.ErrorDialogs[0].contains(GetParam().SystemText)) << h.Calls.ErrorDialogs[0].toStdString();
    EXPECT_TRUE(h.QuitRequested());
    // A second close request does not try again.
    h.Window().close();
    EXPECT_EQ(h.Calls.ErrorDialogs.size(), 1);
    // The old file, where one is left, is whole.
    if (fs::is_regular_file(h.SettingsFilePath())) {
        EXPECT_EQ(h.SettingsFileBytes(), before);
    }
    std::error_code ignored;
    fs::permissions(h.SettingsFolder(), fs::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(Places, FailedSave,
    ::testing::Values(FailedSaveCase{"FolderInTheFilesPlace",
                          [](MainWindowHarness& h) {
                              fs::remove(h.SettingsFilePath());
                              fs::create_directory(h.SettingsFilePath());
                          },
                          "Is a directory"},
        FailedSaveCase{"FileInTheFoldersPlace",
            [](MainWindowHarness& h) {
                fs::remove_all(h.SettingsFolder());
                std::ofstream(h.SettingsFolder().substr(0, h.SettingsFolder().size() - 1)) << "x";
            },
            "Not a directory"},
        FailedSaveCase{"ReadOnlyFolder",
            [](MainWindowHarness& h) {
                // Readable and searchable by everyone, writable by no one; the folders
                // above it open to everyone, as a private temporary folder is not.
                const fs::path folder = h.SettingsFolder();
                for (const fs::path& above :
                    {folder.parent_path().parent_path(), fs::path(h.Documents.path().toStdString())})
                    fs::permissions(above, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
            },
            "Permission denied", true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

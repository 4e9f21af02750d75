// The small adapters the Win32 front-end leans on: the monitors' list and the error log.
#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "windows/DesktopMonitors.h"
#include "windows/ErrorLog.h"

namespace fs = std::filesystem;

namespace {

TEST(DesktopMonitorsTest, ThePrimaryMonitorHoldsTheScreensOrigin)
{
    const MonitorSet monitors = DesktopMonitors();
    ASSERT_FALSE(monitors.Areas.empty());
    // The index is checked with ASSERT, so a bad one ends the test before it reaches Areas.
    ASSERT_GE(monitors.Primary, 0);
    ASSERT_LT(monitors.Primary, static_cast<int>(monitors.Areas.size()));
    const PixelRect& primary = monitors.Areas[monitors.Primary];
    EXPECT_EQ(primary.Left, 0);
    EXPECT_EQ(primary.Top, 0);
    EXPECT_EQ(primary.Width, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(primary.Height, ::GetSystemMetrics(SM_CYSCREEN));
}

// Standard error swapped for a file for the test's length.
class StandardErrorFile {
public:
    // previous_ is declared before file_ and read in the initialiser list, so it holds the old
    // handle before the body swaps it.
    explicit StandardErrorFile(const fs::path& path)
        : previous_(::GetStdHandle(STD_ERROR_HANDLE)),
          file_(::CreateFileW(
              path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        ::SetStdHandle(STD_ERROR_HANDLE, file_);
    }
    // The old handle goes back before the file is closed, so standard error is not left on a
    // closed handle.
    ~StandardErrorFile()
    {
        ::SetStdHandle(STD_ERROR_HANDLE, previous_);
        ::CloseHandle(file_);
    }
    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

private:
    // Only borrowed, so it is restored but not closed; file_ is owned and closed here.
    HANDLE previous_;
    HANDLE file_;
};

TEST(ErrorLogTest, ALineGoesToStandardErrorUnderTheCommandsName)
{
    // The process id keeps test runs at the same time from sharing a file.
    const fs::path path = fs::temp_directory_path() / (L"sorvane-log-" + std::to_wstring(::GetCurrentProcessId()));
    {
        // Lives in its own block, so the file is closed before it is read back.
        StandardErrorFile redirected(path);
        ASSERT_TRUE(redirected.IsOpen());
        ReportToErrorLog("The preferences could not be saved: disk full");
        ReportToErrorLog("second");
    }
    // Binary mode keeps the \r\n that the expected text spells out; text mode would turn it into
    // \n.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed first, since Windows can refuse to remove a file that is still open.
    in.close();
    fs::remove(path);
    EXPECT_EQ(written, "sorvane: The preferences could not be saved: disk full\r\nsorvane: second\r\n");
}

}  // namespace

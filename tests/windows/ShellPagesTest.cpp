#include "windows/ShellPages.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "windows/WindowsPorts.h"

namespace fs = std::filesystem;

namespace {

// A web-address scheme of the test's own, whose handler is this test program: it writes the
// address it was given to a file (see TestMain.cpp). So the address the shell hands on is
// checked as the handler receives it, and no browser is started. The scheme is registered in
// HKEY_CLASSES_ROOT, as Wine's shell does not look at the user's own classes for schemes.
class ShellPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        scheme_ = L"sorvane-test-" + std::to_wstring(::GetCurrentProcessId());
        record_ = fs::temp_directory_path() / (scheme_ + L".txt");
        fs::remove(record_);
        const std::wstring key = scheme_;
        const std::wstring command =
            L"\"" + ProgramFilePath() + L"\" --record-address \"" + record_.wstring() + L"\" \"%1\"";
        const wchar_t protocol[] = L"";
        ASSERT_EQ(
            ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), L"URL Protocol", REG_SZ, protocol, sizeof(protocol)),
            ERROR_SUCCESS);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, (key + L"\\shell\\open\\command").c_str(), nullptr, REG_SZ,
                      command.c_str(), static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
    }
    void TearDown() override
    {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, scheme_.c_str());
        std::error_code ignored;
        fs::remove(record_, ignored);
    }

    // The address the handler wrote down, once it has; empty after a few seconds without.
    std::string Recorded() const
    {
        for (int wait = 0; wait < 100; ++wait) {
            std::ifstream in(record_, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
            ::Sleep(100);
        }
        return {};
    }

    std::wstring scheme_;
    fs::path record_;
};

TEST_F(ShellPagesTest, TheAddressReachesTheSchemesHandlerWhole)
{
    const std::string scheme(scheme_.begin(), scheme_.end());
    const std::string address = scheme + "://www.example.com/sorvane.htm?a=1&b=2";
    ASSERT_TRUE(OpenWithShell(address));
    EXPECT_EQ(Recorded(), address);
}

TEST_F(ShellPagesTest, AnAddressNobodyHandlesIsNotOpened)
{
    EXPECT_FALSE(OpenWithShell("sorvane-unknown-scheme-" + std::to_string(::GetCurrentProcessId()) + ":nothing"));
}

}  // namespace

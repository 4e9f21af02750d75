/*
 * Checks how a page of the site is opened: the browser program is tried first, and the desktop's
 * handler only when that cannot start. Two tests use a fake launcher that records the calls it
 * gets. The other two run SystemPageLauncher with PATH leading to a temporary folder, which holds
 * either a script in the browser's place or nothing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/SiteAddress.h"
#include "linux/SystemPageLauncher.h"

namespace fs = std::filesystem;

namespace {

class FakeLauncher : public PageLauncher {
public:
    explicit FakeLauncher(bool browserStarts) : browserStarts_(browserStarts) {}
    bool StartBrowser(const std::string& address) override
    {
        Calls.push_back("browser " + address);
        return browserStarts_;
    }
    bool OpenWithDesktop(const std::string& address) override
    {
        Calls.push_back("desktop " + address);
        return DesktopOpens;
    }
    bool DesktopOpens = true;
    // Calls in the order they came. The tests compare the whole list, so a needless extra call
    // fails as well as a missing one.
    std::vector<std::string> Calls;

private:
    bool browserStarts_;
};

// Replaces PATH for the life of the object.
class PathOverride {
public:
    explicit PathOverride(const std::string& path)
    {
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

}  // namespace

TEST(OpenSitePage, TheBrowserAloneWhenItStarts)
{
    FakeLauncher launcher(true);
    OpenSitePage(HelpPage, launcher);
    EXPECT_EQ(launcher.Calls, std::vector<std::string>{"browser " + SiteAddress(HelpPage)});
}

TEST(OpenSitePage, TheDesktopHandlerWhenTheBrowserCannotStart)
{
    FakeLauncher launcher(false);
    OpenSitePage(TermsPage, launcher);
    EXPECT_EQ(launcher.Calls,
        (std::vector<std::string>{"browser " + SiteAddress(TermsPage), "desktop " + SiteAddress(TermsPage)}));
}

TEST(SystemPageLauncher, StartsTheBrowserProgramWithTheAddressAsItsOnlyArgument)
{
    char pattern[] = "/tmp/browser-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const fs::path record = folder / "arguments";
    {
        // The inner block flushes and closes the script before it is made executable and run.
        std::ofstream script(folder / BrowserProgram);
        // Writes each argument on its own line to a ".part" file and then renames it, so the
        // record appears under its final name only when complete and the wait below cannot read
        // half of it.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << ".part'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(folder / BrowserProgram, fs::perms::owner_all);

    // Characters a shell would act on must arrive untouched, as one argument.
    const std::string address = "http://example.invalid/a b;$(touch " + (folder / "ran").string() + ")";
    {
        // The folder comes first so that the script is found before any installed browser; the
        // system folders stay because the script itself calls mv.
        PathOverride path(folder.string() + ":/usr/bin:/bin");
        SystemPageLauncher launcher;
        ASSERT_TRUE(launcher.StartBrowser(address));
    }
    // The script may still be running when StartBrowser returns, so this looks up to 200 times, 50
    // ms apart: about 10 seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // One line proves one argument: an address split at its space would have been recorded as two
    // lines.
    EXPECT_EQ(text.str(), address + "\n");
    EXPECT_FALSE(fs::exists(folder / "ran"));
    fs::remove_all(folder);
}

TEST(SystemPageLauncher, ReportsABrowserThatCannotStart)
{
    // mkdtemp replaces the X's here, so the override below gets the finished folder name.
    char pattern[] = "/tmp/browser-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    PathOverride path(pattern);  // an empty folder: no browser program anywhere
    SystemPageLauncher launcher;
    EXPECT_FALSE(launcher.StartBrowser(SiteAddress(WebsitePage)));
    fs::remove_all(pattern);
}

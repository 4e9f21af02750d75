#pragma once
// Opens a page of the maker's web site in a browser.
#include <string>
#include <string_view>

// The two ways of showing an address; replaceable so the fallback can be exercised without one.
class PageLauncher {
public:
    virtual ~PageLauncher() = default;
    // Starts the named browser program with the address as its only argument; false when it
    // could not be started.
    virtual bool StartBrowser(const std::string& address) = 0;
    // Hands the address to the desktop's handler for web addresses; false when there is none or
    // it could not be started.
    virtual bool OpenWithDesktop(const std::string& address) = 0;
};

// "x-www-browser", started directly (no shell), and QDesktopServices.
class SystemPageLauncher : public PageLauncher {
public:
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
};

inline constexpr const char* BrowserProgram = "x-www-browser";

void OpenSitePage(std::string_view pagePath, PageLauncher& launcher);
void OpenSitePage(std::string_view pagePath);

// Any address: the browser program first, the desktop's handler when it cannot be started.
// False when neither could be started.
bool OpenWebAddress(const std::string& address, PageLauncher& launcher);
bool OpenWebAddress(const std::string& address);

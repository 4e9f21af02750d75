#pragma once
// Showing a page of the maker's site: the browser first, the desktop's own handler for web
// addresses when no browser can be started, and when neither can, words for the user that hold
// the address, so that it can be copied into a browser by hand.
#include <optional>
#include <string>
#include <string_view>

// The two ways a desktop shows an address.
class PageLauncher {
public:
    virtual ~PageLauncher() = default;
    // Starts the browser with the address as its only argument; false when it could not be started.
    virtual bool StartBrowser(const std::string& address) = 0;
    // Hands the address to the desktop's handler for web addresses; false when there is none or
    // it could not be started.
    virtual bool OpenWithDesktop(const std::string& address) = 0;
};

// Nothing when the page is on its way to the screen; otherwise the text to tell the user.
std::optional<std::string> OpenSitePage(std::string_view pagePath, PageLauncher& launcher);

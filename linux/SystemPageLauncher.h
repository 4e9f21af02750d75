#pragma once
// How pages are shown on a Linux desktop.
#include <string>

#include "behaviour/SitePages.h"

// "x-www-browser", started directly (no shell), and the desktop's handler through QDesktopServices.
class SystemPageLauncher : public PageLauncher {
public:
    bool StartBrowser(const std::string& address) override;
    bool OpenWithDesktop(const std::string& address) override;
};

inline constexpr const char* BrowserProgram = "x-www-browser";

#include "behaviour/SitePages.h"

#include "app/SiteAddress.h"

std::optional<std::string> OpenSitePage(std::string_view pagePath, PageLauncher& launcher)
{
    // The address is made afresh for each attempt rather than kept, so the plain site word lives
    // no longer than one attempt.
    if (launcher.StartBrowser(SiteAddress(pagePath))) return std::nullopt;
    if (launcher.OpenWithDesktop(SiteAddress(pagePath))) return std::nullopt;
    return "No web browser could be started to show " + SiteAddress(pagePath);
}

#include "linux/SystemLog.h"

#include <syslog.h>

#include <cstdio>

void ReportToSystemLog(const std::string& text)
{
    std::fprintf(stderr, "sorvane: %s\n", text.c_str());
    std::fflush(stderr);
    // "%s": the text is the system's and the user's, never a format.
    openlog("sorvane", LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.c_str());
    closelog();
}

#include "linux/SystemLog.h"

#include <syslog.h>

#include <cstdio>

#include "app/Product.h"

void ReportToSystemLog(const std::string& text)
{
    std::fprintf(stderr, "%s\n", LogLine(text).c_str());
    std::fflush(stderr);
    // "%s": the text is the system's and the user's, never a format. The name is a literal's,
    // so it ends in a zero and outlives the call, as openlog needs.
    openlog(CommandName.data(), LOG_PID, LOG_USER);
    syslog(LOG_ERR, "%s", text.c_str());
    closelog();
}

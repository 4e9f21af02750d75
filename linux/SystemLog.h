#pragma once
// Where the program tells of trouble when nobody may be watching the screen: standard error and
// the system log.
#include <string>

void ReportToSystemLog(const std::string& text);

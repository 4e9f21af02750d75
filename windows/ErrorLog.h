#pragma once
// Where the program tells of trouble when nobody may be watching the screen: the debugger's
// output, which a log viewer shows, and standard error when the program has one.
#include <string>

void ReportToErrorLog(const std::string& text);

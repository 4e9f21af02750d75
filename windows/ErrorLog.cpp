/*
 * Each text becomes one CRLF-ended log line, sent to the debugger first and then, converted by
 * nothing further, to standard error.
 */
#include "windows/ErrorLog.h"

#include "windows/Win32.h"

#include "app/Product.h"
#include "windows/WideText.h"

void ReportToErrorLog(const std::string& text)
{
    const std::string line = LogLine(text) + "\r\n";
    ::OutputDebugStringW(Widen(line).c_str());
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    // A program without a console may have no such handle.
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

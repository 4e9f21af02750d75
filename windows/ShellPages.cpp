/*
 * Passes an address to ShellExecuteW, with the "open" verb or with none, and reduces the outcome
 * to true or false.
 */
#include "windows/ShellPages.h"

#include "windows/Win32.h"
#include <shellapi.h>

#include <stdexcept>

#include "windows/WideText.h"

namespace {

bool Execute(const wchar_t* verb, const std::string& address)
{
    std::wstring wide;
    try {
        wide = Widen(address);
    } catch (const std::invalid_argument&) {
        // Text that is not valid UTF-8 counts as a failed opening, so callers need not catch
        // anything.
        return false;
    }
    const HINSTANCE result = ::ShellExecuteW(nullptr, verb, wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Anything above 32 is success, by the function's old convention.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

bool OpenWithShell(const std::string& address) { return Execute(L"open", address); }

bool OpenWithShellDefault(const std::string& address) { return Execute(nullptr, address); }

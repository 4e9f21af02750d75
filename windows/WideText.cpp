/*
 * Converts text between UTF-8 and UTF-16 and fetches the system's error messages. Both conversions
 * call the system twice, first to measure and check the text, then to fill a string of that size.
 */
#include "windows/WideText.h"

#include "windows/Win32.h"

#include <stdexcept>

std::wstring Widen(std::string_view utf8)
{
    // The system call fails for a length of zero, so without this line empty text would be thrown
    // out as invalid.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // With an explicit size no terminator is counted: "é" is two bytes in and a length of 1 out.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) throw std::invalid_argument("text is not valid UTF-8");
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) throw std::invalid_argument("text is not valid UTF-16");
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string SystemErrorText(unsigned long errorCode)
{
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, so it must go back through LocalFree. Inserts such as %1
    // stay as they are, since no arguments are given for them.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length > 0 && buffer) text.assign(buffer, length);
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (text.empty()) return "Error " + std::to_string(errorCode);
    try {
        return Narrow(text);
    } catch (const std::invalid_argument&) {
        return "Error " + std::to_string(errorCode);
    }
}

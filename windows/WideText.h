#pragma once
// The program keeps its texts in UTF-8; Windows takes and gives UTF-16. These convert at the
// edge, so a user name or folder in any script passes through unharmed, and turn the system's
// error codes into the system's own words.
#include <string>
#include <string_view>

// Throws std::invalid_argument for text that is not valid UTF-8 (or UTF-16 for Narrow): a
// broken path must never be turned into a different one.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The system's message for an error code of GetLastError, without its trailing line break;
// "Error <code>" when the system has no text for it.
std::string SystemErrorText(unsigned long errorCode);

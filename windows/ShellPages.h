#pragma once
// Web addresses handed to the shell, which opens them in the user's default browser. The address
// is the file the shell opens, never part of a command line, so no character in it can start
// anything else.
#include <string>

// The shell's "open" for the address; false when the shell could not open it.
bool OpenWithShell(const std::string& address);

// The shell's default action for the address, for a system whose web-address handler has no
// "open" of its own; false when that failed too.
bool OpenWithShellDefault(const std::string& address);

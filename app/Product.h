#pragma once
// The product's one name and version. The name is the application title, the single-instance
// lock's name and the settings sub-folder; name and version together make the About window's
// title.
#include <string>
#include <string_view>

inline constexpr std::string_view ProductName = "Sorvane";

// The program's command, as it is typed and as its file is named (sorvane.exe on Windows); the
// lines it writes for a log or a terminal start with it, whatever the platform.
inline constexpr std::string_view CommandName = "sorvane";

// "sorvane: <text>", a line for standard error or a log, without its end.
inline std::string LogLine(std::string_view text)
{
    std::string line(CommandName);
    line += ": ";
    line += text;
    return line;
}

// The release number, shown by --version and the About window. It comes from the build (the
// CMake project version), the one place the package and its metadata take it from too.
#ifndef SORVANE_VERSION
#error "SORVANE_VERSION is defined by the build: build with CMake"
#endif
inline constexpr std::string_view ProductVersion = SORVANE_VERSION;

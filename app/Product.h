#pragma once
// The product's one name and version. The name is the application title, the single-instance
// lock's name and the settings sub-folder; name and version together make the About window's
// title.
#include <string_view>

inline constexpr std::string_view ProductName = "Sorvane";

// The release number, shown by --version and the About window. It comes from the build (the
// CMake project version), the one place the package and its metadata take it from too.
#ifndef SORVANE_VERSION
#error "SORVANE_VERSION is defined by the build: build with CMake"
#endif
inline constexpr std::string_view ProductVersion = SORVANE_VERSION;

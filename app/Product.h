#pragma once
// The product's one name and version. The name is the application title, the single-instance
// lock's name and the settings sub-folder; name and version together make the About window's
// title.
#include <string_view>

inline constexpr std::string_view ProductName = "Sorvane";
inline constexpr std::string_view ProductVersion = "1.20";

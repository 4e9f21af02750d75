#pragma once
// The product's one name: the application title, the single-instance lock's name and the
// settings sub-folder.
#include <string_view>

inline constexpr std::string_view ProductName = "Sorvane";

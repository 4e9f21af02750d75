#pragma once
// Pictures kept inside the program file: PNG files embedded as resources, decoded by the system's
// imaging component (WIC) into the straight-alpha pixels the artwork is stored as.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// 0xAARRGGBB per pixel, colours not multiplied by alpha, rows top to bottom without gaps.
struct StraightPixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// The bytes of a file embedded under its own name (an RCDATA resource of the program); they live
// as long as the program. Throws std::runtime_error naming the file when it is not there.
std::span<const std::uint8_t> EmbeddedFile(std::wstring_view name);

// Throws std::runtime_error when the bytes are not a picture the system can read.
StraightPixels DecodePng(std::span<const std::uint8_t> bytes);

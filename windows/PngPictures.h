#pragma once
// Pictures kept inside the program file: PNG files embedded as resources, decoded by the system's
// imaging component (WIC) into the straight-alpha pixels the artwork is stored as.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/FrontEnd.h"
#include "resources/GaugeArtwork.h"

// The bytes of a file embedded under its own name (an RCDATA resource of the program); they live
// as long as the program. Throws std::runtime_error naming the file when it is not there.
std::span<const std::uint8_t> EmbeddedFile(std::wstring_view name);

// 0xAARRGGBB per pixel, colours not multiplied by alpha. Throws std::runtime_error when the bytes
// are not a picture the system can read.
StraightPicture DecodePng(std::span<const std::uint8_t> bytes);

// The program's committed pictures and manifest, read from its resources and decoded as above.
class EmbeddedArtworkFiles final : public ArtworkFiles {
public:
    std::vector<std::uint8_t> Read(const std::string& name) override;
    StraightPicture DecodePng(std::span<const std::uint8_t> bytes) override { return ::DecodePng(bytes); }
};

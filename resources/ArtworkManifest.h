#pragma once
// The gauge picture list: its fixed order, what each picture must measure, and the small text
// manifest that carries each picture's drawing properties beside the picture files.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A dial face, and a full-size gauge cell on screen.
inline constexpr int DialWidth = 230;
inline constexpr int DialHeight = 170;
// Where the readout plate covers the usage number on a face.
inline constexpr int ReadoutPlateLeft = 161;
inline constexpr int ReadoutPlateTop = 122;

// Items are selected by position, so the order is part of the program's contract.
enum PictureIndex {
    DialPlain = 0,
    HubGray,
    NeedleGray,
    NeedleOrange,
    NeedleRed,
    HubOrange,
    HubRed,
    DialScale,
    ReadoutPlate
};
inline constexpr std::size_t ListPictureCount = 9;

enum class DrawMode { Blend, Opaque };
enum class ResamplerKind { Linear, Nearest };

// What the program expects of each list item.
struct ExpectedPicture {
    const char* Name;
    const char* FileName;
    int Width;
    int Height;
    DrawMode Mode;
    ResamplerKind Resampler;
    unsigned char MasterAlpha;
};
const std::array<ExpectedPicture, ListPictureCount>& ExpectedListPictures();

// One manifest line: "<position> <name> <file> <blend|opaque> <linear|nearest> <master alpha>".
struct ManifestEntry {
    std::string Name;
    std::string FileName;
    DrawMode Mode = DrawMode::Blend;
    ResamplerKind Resampler = ResamplerKind::Linear;
    unsigned char MasterAlpha = 255;
};
using ArtworkManifest = std::array<ManifestEntry, ListPictureCount>;

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every position must appear exactly once and carry the name the program knows it by, because a
// swapped or missing line would silently put the wrong picture on screen. Throws ManifestError,
// naming the line, on anything else.
ArtworkManifest ParseArtworkManifest(std::string_view text);

// The manifest text for ExpectedListPictures(), as the artwork generator writes it.
std::string FormatArtworkManifest();

std::string_view DrawModeWord(DrawMode mode);
std::string_view ResamplerWord(ResamplerKind kind);

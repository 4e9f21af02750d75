#pragma once
// The program's pictures, embedded in the program file, read and chosen by CommittedArtwork.
#include <cstdint>

#include "behaviour/CommittedArtwork.h"

// The committed files as the program file holds them, and the pictures read from them once.
ArtworkFiles& EmbeddedArtwork();
CommittedArtwork& ProgramArtwork();

// The picture stretched over area of pixels (rows stride apart), each target pixel taking the
// nearest source pixel, fully opaque: the panel's and the About window's bands.
void StretchOpaque(
    const StraightPicture& picture, std::uint32_t* pixels, int stride, int left, int top, int width, int height);

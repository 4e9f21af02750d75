/*
 * Makes the program's shared pictures on first use and scales a picture into a caller's pixels.
 */
#include "desktop/win32/Artwork.h"

#include "windows/PngPictures.h"

ArtworkFiles& EmbeddedArtwork()
{
    static EmbeddedArtworkFiles files;
    return files;
}

CommittedArtwork& ProgramArtwork()
{
    // The files are constructed first, so they outlive the artwork at exit.
    static CommittedArtwork artwork(EmbeddedArtwork());
    return artwork;
}

// Nothing is clipped: the area must lie inside the target.
void StretchOpaque(
    const StraightPicture& picture, std::uint32_t* pixels, int stride, int left, int top, int width, int height)
{
    if (picture.Width <= 0 || picture.Height <= 0 || width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        // Rounding down stays below picture.Height: 2 rows over 5 give 0, 0, 0, 1, 1.
        const int sourceY = static_cast<int>(static_cast<long long>(y) * picture.Height / height);
        const std::uint32_t* source = picture.Row(sourceY);
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(top + y) * stride + left;
        for (int x = 0; x < width; ++x)
            row[x] = source[static_cast<long long>(x) * picture.Width / width] | 0xFF000000u;
    }
}

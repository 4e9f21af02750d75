#include "desktop/win32/Artwork.h"

#include "windows/PngPictures.h"

ArtworkFiles& EmbeddedArtwork()
{
    static EmbeddedArtworkFiles files;
    return files;
}

CommittedArtwork& ProgramArtwork()
{
    static CommittedArtwork artwork(EmbeddedArtwork());
    return artwork;
}

#pragma once
// The program's pictures, embedded in the program file, read and chosen by CommittedArtwork.
#include "behaviour/CommittedArtwork.h"

// The committed files as the program file holds them, and the pictures read from them once.
ArtworkFiles& EmbeddedArtwork();
CommittedArtwork& ProgramArtwork();

#pragma once
// The committed pictures, read through a front-end's ArtworkFiles and kept: the gauge picture
// list as the manifest orders and styles it, and the bands and the emblem. Each is the committed
// picture at its designed size and drawn for any other size, never the designed one enlarged
// (they are the same to the bit at the designed size, so the files serve that size only).
#include <array>
#include <map>
#include <optional>

#include "behaviour/FrontEnd.h"
#include "compositor/GaugeBoard.h"
#include "resources/ArtworkManifest.h"
#include "resources/GaugeArtwork.h"

// One item of the gauge picture list with the drawing properties the manifest gives it.
struct CommittedPicture {
    StraightPicture Picture;
    DrawMode Mode = DrawMode::Blend;
    ResamplerKind Resampler = ResamplerKind::Linear;
    unsigned char MasterAlpha = 255;
};
using CommittedPictureList = std::array<CommittedPicture, ListPictureCount>;

class CommittedArtwork {
public:
    // files must outlive this. Nothing is read until asked for.
    explicit CommittedArtwork(ArtworkFiles& files) : files_(files) {}

    // Read once. Throws ManifestError on a damaged manifest and std::runtime_error, naming the
    // file, on a missing picture or one of the wrong size.
    const CommittedPictureList& GaugePictures();
    // The gauge pictures premultiplied for a desktop scale: the list at 1.0, drawn at any other.
    GaugeArt GaugeArtAt(double scale);
    // The title panel's band, BandDesignedWidth wide and height rows high, dark at the top; the
    // About window's runs the other way.
    const StraightPicture& TitleBand(int height);
    const StraightPicture& AboutBand(int height);
    // The About window's emblem on black, size x size (the designed one for a size below 1).
    const StraightPicture& Emblem(int size);

private:
    StraightPicture Load(const std::string& name, int width, int height);

    ArtworkFiles& files_;
    std::optional<CommittedPictureList> list_;
    std::map<int, StraightPicture> titleBands_;
    std::map<int, StraightPicture> aboutBands_;
    std::map<int, StraightPicture> emblems_;
};

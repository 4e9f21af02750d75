/*
 * Feeds manifest text to the parser and checks either the list it builds or the message of the
 * error it throws. Line() writes one line with the name that belongs to its position, and
 * ManifestWith() joins such lines and replaces one, so a bad text can differ from a valid one in a
 * single place. Two tests cover text that must be accepted; the parameterised suite covers text
 * that must be refused.
 */
#include "resources/ArtworkManifest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

// `rest` supplies the four fields after position and name. `position` indexes the expected list,
// so it must be a valid one; lines with a bad position are written out by hand below.
std::string Line(int position, const std::string& rest)
{
    std::ostringstream line;
    line << position << ' ' << ExpectedListPictures()[position].Name << ' ' << rest << '\n';
    return line.str();
}

// A valid manifest with line `replaced` swapped for `with` (empty: dropped).
std::string ManifestWith(int replaced, const std::string& with)
{
    std::string text;
    for (int i = 0; i < static_cast<int>(ListPictureCount); ++i)
        text += i == replaced ? with : Line(i, "f.png blend linear 255");
    return text;
}

TEST(ArtworkManifest, FormattedManifestReadsBackAsTheSpecifiedList)
{
    const ArtworkManifest manifest = ParseArtworkManifest(FormatArtworkManifest());
    const auto& expected = ExpectedListPictures();
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(manifest[i].Name, expected[i].Name);
        EXPECT_EQ(manifest[i].FileName, expected[i].FileName);
        EXPECT_EQ(manifest[i].Mode, expected[i].Mode);
        EXPECT_EQ(manifest[i].Resampler, expected[i].Resampler);
        EXPECT_EQ(manifest[i].MasterAlpha, expected[i].MasterAlpha);
    }
}

TEST(ArtworkManifest, PositionsNotLineOrderDecideTheListAndNoiseIsIgnored)
{
    std::ostringstream text;
    text << "# heading\r\n\r\n";
    // Written last position first, so a parser that numbered lines as they came would put the last
    // file, not p0.png, at DialPlain.
    for (int i = static_cast<int>(ListPictureCount) - 1; i >= 0; --i) {
        std::ostringstream rest;
        rest << 'p' << i << ".png\topaque nearest 7  # note";
        text << "  " << Line(i, rest.str());
    }
    const ArtworkManifest manifest = ParseArtworkManifest(text.str());
    EXPECT_EQ(manifest[DialPlain].FileName, "p0.png");
    EXPECT_EQ(manifest[ReadoutPlate].Name, "ReadoutPlate");
    // The specified list has Blend, Linear and 255 here, so these values can only have come from
    // the text.
    EXPECT_EQ(manifest[NeedleRed].Mode, DrawMode::Opaque);
    EXPECT_EQ(manifest[NeedleRed].Resampler, ResamplerKind::Nearest);
    EXPECT_EQ(manifest[NeedleRed].MasterAlpha, 7);
}

struct BadManifest {
    const char* Case;
    std::string Text;
    const char* MessagePart;
};

void PrintTo(const BadManifest& c, std::ostream* os) { *os << c.Case; }

class ArtworkManifestRejects : public ::testing::TestWithParam<BadManifest> {};

TEST_P(ArtworkManifestRejects, WithAMessageNamingTheFault)
{
    try {
        ParseArtworkManifest(GetParam().Text);
        // Reached only if the parser returned. An exception of another type passes the catch, and
        // the framework reports it as a failure.
        FAIL() << "accepted";
    } catch (const ManifestError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().MessagePart), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ArtworkManifestRejects,
    ::testing::Values(BadManifest{"Empty", "", "no line for position 0"},
        BadManifest{"MissingItem", ManifestWith(4, ""), "no line for position 4 (NeedleRed)"},
        BadManifest{"DuplicatePosition", ManifestWith(4, Line(3, "f.png blend linear 255")),
            "line 5: position 3 appears twice"},
        BadManifest{
            "SwappedNames", ManifestWith(2, "2 NeedleRed f.png blend linear 255\n"), "position 2 must be NeedleGray"},
        BadManifest{
            "PositionOutOfRange", ManifestWith(8, "9 ReadoutPlate f.png opaque nearest 255\n"), "is not 0 to 8"},
        BadManifest{"PositionNotANumber", ManifestWith(0, "zero DialPlain f.png blend linear 255\n"), "is not 0 to 8"},
        BadManifest{"TooFewFields", ManifestWith(1, Line(1, "f.png blend linear")), "expected 6 fields, found 5"},
        BadManifest{"UnknownDrawMode", ManifestWith(1, Line(1, "f.png copy linear 255")), "draw mode \"copy\""},
        BadManifest{"UnknownResampler", ManifestWith(1, Line(1, "f.png blend cubic 255")), "resampler \"cubic\""},
        BadManifest{"AlphaTooLarge", ManifestWith(1, Line(1, "f.png blend linear 256")), "master alpha \"256\""},
        BadManifest{
            "AlphaWithTrailingText", ManifestWith(1, Line(1, "f.png blend linear 25x")), "master alpha \"25x\""},
        BadManifest{"FileOutsideTheFolder", ManifestWith(1, Line(1, "../f.png blend linear 255")),
            "must lie beside the manifest"}),
    [](const ::testing::TestParamInfo<BadManifest>& info) { return info.param.Case; });

}  // namespace

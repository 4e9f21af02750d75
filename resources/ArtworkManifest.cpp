/*
 * Holds the table of expected gauge pictures and both writes and reads the text manifest that
 * describes them. FormatArtworkManifest prints the table; ParseArtworkManifest checks positions
 * and names against the same table but takes file names, modes, resamplers and alphas from the
 * text. The parser works line by line, stops at the first error by throwing, and returns a
 * manifest only once every position is filled.
 */
#include "resources/ArtworkManifest.h"

#include <charconv>
#include <sstream>
#include <vector>

const std::array<ExpectedPicture, ListPictureCount>& ExpectedListPictures()
{
    // Rows stand in the order of PictureIndex, because callers index the table with it; moving a
    // row means changing the enum too. The table is built on the first call and lives until the
    // program ends, so references to it stay valid.
    static const std::array<ExpectedPicture, ListPictureCount> expected{{
        {"DialPlain", "dial_plain.png", DialWidth, DialHeight, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"HubGray", "hub_gray.png", 44, 44, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"NeedleGray", "needle_gray.png", 26, 103, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"NeedleOrange", "needle_orange.png", 26, 103, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"NeedleRed", "needle_red.png", 26, 103, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"HubOrange", "hub_orange.png", 44, 44, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"HubRed", "hub_red.png", 44, 44, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"DialScale", "dial_scale.png", DialWidth, DialHeight, DrawMode::Blend, ResamplerKind::Linear, 255},
        {"ReadoutPlate", "readout_plate.png", 60, 20, DrawMode::Opaque, ResamplerKind::Nearest, 255},
    }};
    return expected;
}

// These words and the resampler's must stay the ones ParseArtworkManifest compares with, or the
// text written here could not be read back.
std::string_view DrawModeWord(DrawMode mode) { return mode == DrawMode::Opaque ? "opaque" : "blend"; }

std::string_view ResamplerWord(ResamplerKind kind) { return kind == ResamplerKind::Nearest ? "nearest" : "linear"; }

namespace {

[[noreturn]] void Fail(int line, const std::string& what)
{
    throw ManifestError("artwork manifest, line " + std::to_string(line) + ": " + what);
}

std::vector<std::string_view> SplitWords(std::string_view line)
{
    // The words are views into the line, valid only as long as the manifest text itself.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseWhole(std::string_view word, int& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "12x" stops early and "+5" does not start as a number for
    // from_chars, so both fail, as does a value too large for an int.
    return ec == std::errc() && ptr == end;
}

}  // namespace

ArtworkManifest ParseArtworkManifest(std::string_view text)
{
    ArtworkManifest manifest;
    std::array<bool, ListPictureCount> seen{};
    const auto& expected = ExpectedListPictures();

    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        // A last line without a newline ends at the text's end; pos then passes the size and the
        // loop stops.
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        // SplitWords parts words only at spaces and tabs, so a carriage return left here would
        // stick to the alpha and "255" would not parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

        auto words = SplitWords(line);
        // Blank and comment-only lines are skipped after being counted, so reported line numbers
        // match the file.
        if (words.empty()) continue;
        if (words.size() != 6) Fail(lineNumber, "expected 6 fields, found " + std::to_string(words.size()));

        int position = -1;
        // Comes before any use of position as an index into seen, expected and manifest.
        if (!ParseWhole(words[0], position) || position < 0 || position >= static_cast<int>(ListPictureCount))
            Fail(lineNumber, "position \"" + std::string(words[0]) + "\" is not 0 to 8");
        if (seen[position]) Fail(lineNumber, "position " + std::to_string(position) + " appears twice");
        if (words[1] != expected[position].Name)
            Fail(lineNumber, "position " + std::to_string(position) + " must be " + expected[position].Name + ", not " +
                                 std::string(words[1]));

        ManifestEntry entry;
        entry.Name = std::string(words[1]);
        entry.FileName = std::string(words[2]);
        // Refuses "art/hub.png" and "../hub.png" alike, and hidden files with them.
        if (entry.FileName.find('/') != std::string::npos || entry.FileName.starts_with("."))
            Fail(lineNumber, "file name \"" + entry.FileName + "\" must lie beside the manifest");

        if (words[3] == "blend")
            entry.Mode = DrawMode::Blend;
        else if (words[3] == "opaque")
            entry.Mode = DrawMode::Opaque;
        else
            Fail(lineNumber, "draw mode \"" + std::string(words[3]) + "\" is not blend or opaque");

        if (words[4] == "linear")
            entry.Resampler = ResamplerKind::Linear;
        else if (words[4] == "nearest")
            entry.Resampler = ResamplerKind::Nearest;
        else
            Fail(lineNumber, "resampler \"" + std::string(words[4]) + "\" is not linear or nearest");

        int alpha = -1;
        // Held as an int until checked, so that 256 is reported and does not wrap to 0 in the
        // cast.
        if (!ParseWhole(words[5], alpha) || alpha < 0 || alpha > 255)
            Fail(lineNumber, "master alpha \"" + std::string(words[5]) + "\" is not 0 to 255");
        entry.MasterAlpha = static_cast<unsigned char>(alpha);

        manifest[position] = std::move(entry);
        seen[position] = true;
    }

    // Repeats were refused above, so only gaps are left to find; the lowest one is named. An empty
    // text ends here, at position 0.
    for (std::size_t i = 0; i < ListPictureCount; ++i)
        if (!seen[i])
            throw ManifestError(std::string("artwork manifest: no line for position ") + std::to_string(i) + " (" +
                                expected[i].Name + ")");
    return manifest;
}

std::string FormatArtworkManifest()
{
    std::ostringstream out;
    out << "# Gauge picture list, in list order.\n"
        << "# position name file draw-mode resampler master-alpha\n";
    const auto& expected = ExpectedListPictures();
    // The alpha is cast to int because a stream prints an unsigned char as a character. The last
    // line reads "8 ReadoutPlate readout_plate.png opaque nearest 255".
    for (std::size_t i = 0; i < expected.size(); ++i)
        out << i << ' ' << expected[i].Name << ' ' << expected[i].FileName << ' ' << DrawModeWord(expected[i].Mode)
            << ' ' << ResamplerWord(expected[i].Resampler) << ' ' << static_cast<int>(expected[i].MasterAlpha) << '\n';
    return out.str();
}

// The gauges' shared half against a fake screen, fake files and a fake font: when changes reach
// the screen, which pictures a scale gets, how the committed pictures are read and refused, and
// where the dial texts go. Plain C++, no toolkit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "behaviour/CommittedArtwork.h"
#include "behaviour/DialTexts.h"
#include "behaviour/GaugePresenter.h"
#include "look/GadgetLook.h"
#include "resources/EmblemArt.h"

namespace {

// The committed files as the generator writes them: the manifest and each picture drawn at the
// designed size. A picture's "bytes" are its name, which the decoder looks up.
class FakeFiles final : public ArtworkFiles {
public:
    // Builds a complete set in which manifest and pictures agree, so a test can spoil one entry
    // afterwards and know that this entry alone caused the refusal.
    FakeFiles()
    {
        const DialGeometry designed = DialGeometryAt(1.0);
        // The same number picks the file name and the picture drawn under it, so the expected list
        // and PictureIndex have to run in the same order.
        for (std::size_t i = 0; i < ListPictureCount; ++i)
            pictures[ExpectedListPictures()[i].FileName] = DrawListPicture(static_cast<PictureIndex>(i), designed);
        // The title band runs from dark to light and the about band from light to dark, so one
        // can't pass for the other.
        pictures["title.png"] = DrawRowGradient(BandDesignedWidth, BandDesignedHeight, BandDarkColour, BandLightColour);
        pictures["about_band.png"] =
            DrawRowGradient(BandDesignedWidth, BandDesignedHeight, BandLightColour, BandDarkColour);
        pictures["about_emblem.png"] = DrawEmblem(EmblemDesignedSize, EmblemGround::Black);
        manifest = FormatArtworkManifest();
    }

    // The name is logged before it is looked up, so a read that fails counts too. Only the
    // manifest gives real contents; a picture gives the characters of its own name.
    std::vector<std::uint8_t> Read(const std::string& name) override
    {
        reads.push_back(name);
        if (name == "manifest.txt") return {manifest.begin(), manifest.end()};
        if (!pictures.count(name)) throw std::runtime_error("artwork: the program holds no file " + name);
        return {name.begin(), name.end()};
    }

    // Turns the bytes back into the name and looks it up at this moment, so a picture replaced
    // after construction is the one decoded.
    StraightPicture DecodePng(std::span<const std::uint8_t> bytes) override
    {
        const auto found = pictures.find(std::string(bytes.begin(), bytes.end()));
        if (found == pictures.end()) throw std::runtime_error("picture: not a picture");
        return found->second;
    }

    std::map<std::string, StraightPicture> pictures;
    std::string manifest;
    // One entry for each call of Read, in order and with repeats, which lets the tests prove that
    // something was read once or not at all.
    std::vector<std::string> reads;
};

// Every character is 7 pixels wide and 20 high (or as a test says); a drawn text is recorded
// and leaves its mark in the part's top-left pixel it starts at.
class FakeFont final : public DialTextFont {
public:
    struct Drawn {
        int Left;
        int Top;
        std::string Text;
    };

    // The record belongs to the caller because the font itself is given away in a unique_ptr; the
    // vector has to outlive the font.
    explicit FakeFont(std::vector<Drawn>& drawn, int charWidth = 7) : drawn_(drawn), charWidth_(charWidth) {}
    // The width depends on the character count alone: "100" is 21 wide at the usual 7 pixels and
    // 240 at 80.
    TextExtent Measure(std::string_view text) override { return {static_cast<int>(text.size()) * charWidth_, 20}; }
    void Draw(Picture&, int left, int top, std::string_view text) override
    {
        drawn_.push_back({left, top, std::string(text)});
    }

private:
    std::vector<Drawn>& drawn_;
    int charWidth_;
};

// Plays the window without an event loop: it notes what the presenter asks for, and the test
// itself calls ShowPending where a real loop would come round.
class FakeScreen final : public GaugeSurface {
public:
    // Makes room for two faces side by side at the current scale. The buffer is sized before its
    // address is handed over, since assign may move it.
    void PrepareGaugeArea(GaugeBoard& board) override
    {
        const DialGeometry g = DialGeometryAt(scale);
        pixels.assign(static_cast<std::size_t>(g.FaceWidth) * 2 * g.FaceHeight, 0u);
        board.SetTarget(pixels.data(), 2 * g.FaceWidth, g.FaceHeight, 2 * g.FaceWidth);
        ++prepares;
    }
    double GaugeScale() override { return scale; }
    // Keeps the look that was asked for, so a test can compare it with the one for its scale. The
    // font writes into this screen's record and so must not outlive the screen.
    std::unique_ptr<DialTextFont> DialTextFontFor(const DialTextLook& look) override
    {
        fontLook = look;
        return std::make_unique<FakeFont>(drawn);
    }
    // Counts the request and runs nothing, so a change stays waiting until the test calls
    // ShowPending.
    void RunOnNextTurn() override { ++turnsAsked; }
    // Keeps the number of rectangles for each call. An entry of 0 therefore means a frame was
    // shown without gauge changes, while no entry means nothing was shown.
    void ShowFrame(const GaugeBoard&, const ChangedRects& rects) override { frames.push_back(rects.Count()); }
    void ShowOutsideFrame(const GaugeBoard&, const ChangedRects& rects) override { outside.push_back(rects.Count()); }

    double scale = 1.0;
    std::vector<std::uint32_t> pixels;
    int prepares = 0;
    int turnsAsked = 0;
    std::vector<std::size_t> frames;   // rectangles shown at each frame's end
    std::vector<std::size_t> outside;  // rectangles shown outside frames
    DialTextLook fontLook;
    std::vector<FakeFont::Drawn> drawn;
};

// Starts each test with two gauges already drawn and the counts at zero, so what a test sees comes
// from its own changes.
class Paced : public ::testing::Test {
protected:
    void SetUp() override
    {
        gauges.CreateGauges(2);
        const DialGeometry g = DialGeometryAt(1.0);
        for (int i = 0; i < 2; ++i) {
            gauges.BuildGauge(i, true, i, false);
            // The second gauge starts one face width to the right, so the two exactly fill the
            // target that FakeScreen prepares.
            gauges.PlaceGauge(i, PixelRect{i * g.FaceWidth, 0, g.FaceWidth, g.FaceHeight}, 1.0);
        }
        // The first drawing is got out of the way here; otherwise it would still be waiting and
        // would mix with the first change of a test.
        gauges.ShowPending();
        screen.turnsAsked = 0;
        screen.outside.clear();
    }

    // The presenter is given both fakes, so they are declared before it: members are built in this
    // order and destroyed in reverse.
    FakeScreen screen;
    FakeFiles files;
    GaugePresenter gauges{screen, files};
};

TEST_F(Paced, ChangesOutsideAFrameAreDrawnOnceWhenTheLoopComesRound)
{
    // Two gauges and two kinds of change, yet they share a single request for a turn.
    gauges.ShowNeedle(0, 40.0f, 1, false);
    gauges.ShowNeedle(1, 30.0f, 2, true);
    gauges.ShowUsageReadout(0, false, true, 12.0L);
    EXPECT_EQ(screen.turnsAsked, 1) << "one turn asked for however many changes";
    EXPECT_TRUE(screen.outside.empty()) << "nothing shown before the loop comes round";

    gauges.ShowPending();
    ASSERT_EQ(screen.outside.size(), 1u);
    EXPECT_GT(screen.outside[0], 0u);
    gauges.ShowPending();  // a paint that comes after: nothing waits
    EXPECT_EQ(screen.outside.size(), 1u);
    EXPECT_TRUE(screen.frames.empty());

    gauges.ShowNeedle(0, 50.0f, 1, false);
    EXPECT_EQ(screen.turnsAsked, 2) << "a change after the last showing asks again";
}

TEST_F(Paced, AFramesChangesAreShownTogetherAtItsEndAndAnEmptyFrameShowsNothing)
{
    gauges.BeginFrame();
    gauges.ShowNeedle(0, 20.0f, 1, false);
    gauges.ShowNeedle(1, 10.0f, 3, true);
    EXPECT_EQ(screen.turnsAsked, 0) << "a frame waits for its end, not for the loop";
    EXPECT_TRUE(screen.frames.empty());
    gauges.EndFrame();
    ASSERT_EQ(screen.frames.size(), 1u);
    EXPECT_GT(screen.frames[0], 0u);

    // The same needles again: the board draws nothing, and nothing is sent.
    gauges.BeginFrame();
    // Angles and third arguments repeat the last frame, but gauge 1's last argument goes from true
    // to false. That difference alone must not cause any drawing.
    gauges.ShowNeedle(0, 20.0f, 1, false);
    gauges.ShowNeedle(1, 10.0f, 3, false);
    gauges.EndFrame();
    EXPECT_EQ(screen.frames.size(), 1u);
    EXPECT_TRUE(screen.outside.empty());

    // Something else of the window changed in a frame that moved no needle: its end is shown.
    gauges.BeginFrame();
    // Makes the end of this frame show even with no rectangle to send. EndFrame uses the mark up,
    // as the empty frame after it proves.
    gauges.AlsoChanged();
    gauges.EndFrame();
    ASSERT_EQ(screen.frames.size(), 2u);
    EXPECT_EQ(screen.frames[1], 0u);
    gauges.BeginFrame();
    gauges.EndFrame();
    EXPECT_EQ(screen.frames.size(), 2u) << "told for one frame only";
}

TEST_F(Paced, AChangeWaitingForTheLoopGoesOutWithAFrameThatEndsFirst)
{
    gauges.ShowNeedle(0, 45.0f, 1, false);
    ASSERT_EQ(screen.turnsAsked, 1);
    // This frame changes nothing itself; its end still has to carry the needle change made before
    // it began.
    gauges.BeginFrame();
    gauges.EndFrame();
    ASSERT_EQ(screen.frames.size(), 1u);
    // Stands for the turn asked for earlier, which still comes round after the frame and must find
    // nothing left to show.
    gauges.ShowPending();
    EXPECT_TRUE(screen.outside.empty()) << "drawn twice";
}

TEST_F(Paced, ANewTargetIsDrawnWholeOnTheNextTurn)
{
    // No needle moves here, so the whole target is drawn because of this call alone.
    gauges.Redraw();
    EXPECT_EQ(screen.turnsAsked, 1);
    gauges.ShowPending();
    ASSERT_EQ(screen.outside.size(), 1u);
    EXPECT_TRUE(gauges.Board().DrewWholeTarget());
}

TEST(GaugePresenterArt, TheDesignedScaleShowsTheCommittedPicturesAndOthersAreDrawn)
{
    struct Case {
        double Scale;
        bool ReadsFiles;
    };
    // 2.0 is tried beside 1.5 to show that a whole multiple of the designed size is drawn as well;
    // the files serve 1.0 only.
    for (const Case c : {Case{1.0, true}, Case{2.0, false}, Case{1.5, false}}) {
        FakeScreen screen;
        screen.scale = c.Scale;
        FakeFiles files;
        // A committed picture unlike the drawn one shows which was used.
        files.pictures["dial_plain.png"].Pixels.assign(files.pictures["dial_plain.png"].Pixels.size(), 0xFF204060u);
        GaugePresenter gauges(screen, files);
        gauges.CreateGauges(1);
        const DialGeometry g = DialGeometryAt(c.Scale);
        gauges.BuildGauge(0, false, -1, false);
        gauges.PlaceGauge(0, PixelRect{0, 0, g.FaceWidth, g.FaceHeight}, 1.0);
        gauges.ShowPending();
        // At the other scales not even the manifest may be read.
        EXPECT_EQ(!files.reads.empty(), c.ReadsFiles) << c.Scale;
        EXPECT_EQ(screen.fontLook, LookAtScale(c.Scale).DialTexts) << c.Scale;
        // Index 5 lies in the top row, six pixels in. Comparing two truths checks both ways: the
        // marked colour must appear at 1.0 and must be absent at 2.0 and 1.5.
        EXPECT_EQ(screen.pixels[5] == 0xFF204060u, c.ReadsFiles) << "a corner of the dial at " << c.Scale;
    }
}

TEST(CommittedArtwork, ADamagedOrMissingPictureIsRefusedByName)
{
    struct Case {
        const char* What;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*Damage)(FakeFiles&);
        // Text the error message has to contain, so that whoever reads it knows which file to look
        // at.
        const char* Named;
    };
    const Case cases[] = {
        {"missing", [](FakeFiles& f) { f.pictures.erase("needle_red.png"); }, "needle_red.png"},
        {"a size off", [](FakeFiles& f) { f.pictures["hub_orange.png"] = StraightPicture(44, 43); },
            "hub_orange.png is 44x43"},
        {"missing plate", [](FakeFiles& f) { f.pictures.erase("readout_plate.png"); }, "readout_plate.png"},
    };
    for (const Case& c : cases) {
        FakeFiles files;
        c.Damage(files);
        // Made outside the try block: the refusal is expected from GaugePictures, and an exception
        // from the constructor would fail the test.
        CommittedArtwork artwork(files);
        try {
            artwork.GaugePictures();
            // Reached only when the damaged set was accepted; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.What << ": taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << c.What << ": " << error.what();
        }
    }
    // Two lines' pictures swapped would put the wrong picture on screen without a word.
    FakeFiles swapped;
    // 9 is the length of "1 HubGray", so the number stays and only the name after it changes.
    // Should the manifest's wording change, find gives npos and replace throws, so the test can't
    // pass by accident.
    swapped.manifest.replace(swapped.manifest.find("1 HubGray"), 9, "1 NeedleGray");
    CommittedArtwork artwork(swapped);
    EXPECT_THROW(artwork.GaugePictures(), ManifestError);
}

TEST(CommittedArtwork, ListsThePicturesWithTheManifestsPropertiesAndReadsThemOnce)
{
    FakeFiles files;
    CommittedArtwork artwork(files);
    // The loop below compares each entry with the file's pixels and with the properties expected
    // at the same position, so a list in another order fails too.
    const CommittedPictureList& list = artwork.GaugePictures();
    for (std::size_t i = 0; i < ListPictureCount; ++i) {
        const ExpectedPicture& expected = ExpectedListPictures()[i];
        EXPECT_EQ(list[i].Picture.Pixels, files.pictures[expected.FileName].Pixels) << expected.Name;
        EXPECT_EQ(list[i].Mode, expected.Mode) << expected.Name;
        EXPECT_EQ(list[i].Resampler, expected.Resampler) << expected.Name;
        EXPECT_EQ(list[i].MasterAlpha, expected.MasterAlpha) << expected.Name;
    }
    const std::size_t reads = files.reads.size();
    // Each listed picture once, plus the manifest.
    EXPECT_EQ(reads, ListPictureCount + 1);
    artwork.GaugePictures();
    EXPECT_EQ(files.reads.size(), reads);
}

TEST(CommittedArtwork, BandsAndEmblemAreTheFilesAtTheirDesignedSizeAndDrawnAtAnyOther)
{
    FakeFiles files;
    // One flat colour that the drawing functions would not give tells a picture from a file apart
    // from a drawn one.
    for (const char* name : {"title.png", "about_band.png", "about_emblem.png"})
        files.pictures[name].Pixels.assign(files.pictures[name].Pixels.size(), 0xFF010203u);
    CommittedArtwork artwork(files);

    EXPECT_EQ(artwork.TitleBand(BandDesignedHeight).Pixel(0, 0), 0xFF010203u);
    EXPECT_EQ(artwork.AboutBand(BandDesignedHeight).Pixel(0, 0), 0xFF010203u);
    EXPECT_EQ(artwork.Emblem(EmblemDesignedSize).Pixel(0, 0), 0xFF010203u);
    EXPECT_EQ(artwork.Emblem(0).Pixel(0, 0), 0xFF010203u) << "no size: the designed one";
    // Four calls but three reads: the emblem of size 0 reuses the designed one, and bands and
    // emblem don't need the manifest.
    EXPECT_EQ(files.reads.size(), 3u) << "each read once";

    // Only the height follows the request; the width stays as designed. The end colours must land
    // exactly on the first and last rows, here 0 and 99, rather than near them.
    const StraightPicture& title = artwork.TitleBand(100);
    EXPECT_EQ(title.Width, BandDesignedWidth);
    EXPECT_EQ(title.Height, 100);
    EXPECT_EQ(title.Pixel(0, 0), BandDarkColour);
    EXPECT_EQ(title.Pixel(0, 99), BandLightColour);
    const StraightPicture& about = artwork.AboutBand(75);
    EXPECT_EQ(about.Pixel(0, 0), BandLightColour);
    EXPECT_EQ(about.Pixel(0, 74), BandDarkColour);
    EXPECT_EQ(artwork.Emblem(96).Pixels, DrawEmblem(96, EmblemGround::Black).Pixels);
    // Comparing addresses shows that the second call returns the stored picture and not an equal
    // copy.
    EXPECT_EQ(&artwork.Emblem(96), &artwork.Emblem(96)) << "drawn once";
    EXPECT_EQ(files.reads.size(), 3u) << "no file for another size";
}

TEST(DialTexts, NumbersGoWhereTheLookPutsThemInTheFontsWidths)
{
    const DialTextLook look = DesignedDialTexts();
    std::vector<FakeFont::Drawn> drawn;
    DialTexts texts(look, DialGeometryAt(1.0), std::make_unique<FakeFont>(drawn));
    Picture part(10, 10);

    struct Case {
        bool Usage;
        Percentage Value;
        std::string Text;
        int Left;  // face pixels
    };
    // Core labels are centred in their column: "63" is 14 wide, so half of what remains lies to
    // its left. Usage numbers end at the right edge: "100" starts 21 before it, a single digit 7
    // before it. The halves 2.5 and 3.5 tell rounding to even from rounding up, which would give 3
    // and 4.
    const Case cases[] = {
        {false, 7, "7", (look.CoreColumnWidth - 7) / 2},
        {false, 63, "63", (look.CoreColumnWidth - 14) / 2},
        {true, 100, "100", look.UsageRightEdge - 21},
        {true, 2.5L, "2", look.UsageRightEdge - 7},  // ties to even
        {true, 3.5L, "4", look.UsageRightEdge - 7},
    };
    // An origin away from zero shows that face positions are turned into part positions: a text at
    // face column x must be drawn at x - 150, and its top at TextTop - 110.
    const PixelRect partArea{150, 110, 10, 10};
    for (const Case& c : cases) {
        drawn.clear();
        if (c.Usage)
            texts.DrawUsageNumber(part, partArea, c.Value);
        else
            texts.DrawCoreLabel(part, partArea, static_cast<int>(c.Value));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Text, c.Text);
        EXPECT_EQ(drawn[0].Left, c.Left - partArea.Left) << c.Text << ": part pixels";
        EXPECT_EQ(drawn[0].Top, look.TextTop - partArea.Top) << c.Text;
    }
    EXPECT_EQ(texts.CoreLabelArea(), CoreLabelArea(look, 20));
    // The area is sized for "100", 21 wide, whatever number was drawn last, so it has room for
    // shorter numbers too.
    EXPECT_EQ(texts.UsageNumberArea(), UsageNumberArea(look, 21, 20, look.ReadoutPlate));
}

TEST(DialTexts, TheUsageAreaStaysOnTheFaceInAWideFont)
{
    const DialTextLook look = DesignedDialTexts();
    const DialGeometry face = DialGeometryAt(1.0);
    std::vector<FakeFont::Drawn> drawn;
    // "100" 240 pixels wide, wider than the face: it would reach past the face's left edge.
    DialTexts texts(look, face, std::make_unique<FakeFont>(drawn, 80));
    const PixelRect area = texts.UsageNumberArea();
    // Checks the premise first: without clipping, the area really would start left of the face.
    EXPECT_LT(UsageNumberArea(look, 240, 20, look.ReadoutPlate).Left, 0);
    EXPECT_EQ(area, UsageNumberArea(look, 240, 20, look.ReadoutPlate).Intersected(PixelRect{0, 0, 230, 170}));
    EXPECT_TRUE((PixelRect{0, 0, face.FaceWidth, face.FaceHeight}).Contains(area));
    // Clipping may cut the text's room but must leave the whole plate covered.
    EXPECT_TRUE(area.Contains(look.ReadoutPlate));
}

}  // namespace

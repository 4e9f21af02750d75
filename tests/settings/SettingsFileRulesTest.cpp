// The settings file's rules against a file system held in memory, which can refuse any step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFolderStorage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Entries is keyed by whole path and holds files, never folders, so a test plants or inspects a
// file by its path alone. At their initial values the trouble members change nothing, and a test
// sets one after preparing the folder to make a later load or save go wrong.
class FakeFiles : public FilePort {
public:
    char PathSeparator = '/';
    std::map<std::string, Bytes> Entries;
    std::vector<std::string> MadeFolders;
    std::vector<std::string> FlushedFolders;
    // Refused attempts are listed too: three taken names and then a success leave four entries
    // here.
    std::vector<std::string> CreatedNames;
    // Reading, making folders and NotAFolder add nothing, so an empty list after a load shows that
    // the load neither wrote nor removed a file.
    std::vector<std::string> Steps;  // "write", "replace", "remove", "flush folder", in order

    // Scripted trouble.
    int CreatesThatFindANameTaken = 0;
    std::optional<FileFailure> NewFileFailure;  // what WriteNewFile reports after making the file
    // Must not exceed the length of the bytes being written, because WriteNewFile advances an
    // iterator by it unchecked. The tests use 5 of 19.
    std::size_t BytesBeforeTheFailure = 0;      // what the failing new file holds
    std::optional<std::string> ReplaceRefusal;
    // A value at or above the file's length has no effect.
    std::optional<std::size_t> ReadStopsAfter;
    std::string Unmakeable;  // the folder NotAFolder finds missing

    char Separator() const override { return PathSeparator; }

    void MakeFolder(const std::string& folder) override { MadeFolders.push_back(folder); }

    // An empty optional means the folder is there. While Unmakeable is empty, no path but the
    // empty one is refused.
    std::optional<std::string> NotAFolder(const std::string& path) override
    {
        if (path == Unmakeable) return std::string("Permission denied");
        return std::nullopt;
    }

    // A missing file and one over the limit both come back without bytes, but the second has
    // Regular and its true Size set, which lets the caller tell them apart.
    FileContent ReadFile(const std::string& path, std::size_t limit) override
    {
        FileContent content;
        const auto found = Entries.find(path);
        if (found == Entries.end()) return content;
        content.Regular = true;
        content.Size = found->second.size();
        if (content.Size > limit) return content;
        content.Bytes = found->second;
        // Size keeps the full length while the bytes are cut, as when a read ends early: a 19-byte
        // file stopped after 10 reports Size 19 with 10 bytes.
        if (ReadStopsAfter && *ReadStopsAfter < content.Bytes.size()) content.Bytes.resize(*ReadStopsAfter);
        return content;
    }

    // The order of the checks matters. A taken name is refused before any other trouble, a failure
    // at Create leaves no entry, and a failure at a later step leaves a partial file that the
    // caller has to remove.
    std::optional<FileFailure> WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        Steps.push_back("write");
        CreatedNames.push_back(path);
        // Counts down once per try, so 3 refuses three names and lets the fourth through. No entry
        // is made for a refused name; it stands for a file that belongs to someone else.
        if (CreatesThatFindANameTaken > 0) {
            --CreatesThatFindANameTaken;
            return FileFailure{FileStep::Create, true, "File exists"};
        }
        // An existing entry is refused and not overwritten, like an exclusive create. The true
        // goes with the two "File exists" failures alone and sets them apart from failures where
        // another name would not help.
        if (Entries.count(path) != 0) return FileFailure{FileStep::Create, true, "File exists"};
        if (NewFileFailure && NewFileFailure->Step == FileStep::Create) return NewFileFailure;
        if (NewFileFailure) {
            Entries[path] = Bytes(bytes.begin(), bytes.begin() + BytesBeforeTheFailure);
            return NewFileFailure;
        }
        Entries[path] = Bytes(bytes.begin(), bytes.end());
        return std::nullopt;
    }

    // On refusal both entries stay as they were, which leaves the new file for the caller to clean
    // up. Otherwise the target is overwritten and the old name disappears; at() throws if the
    // source was never written.
    std::optional<std::string> Replace(const std::string& from, const std::string& to) override
    {
        Steps.push_back("replace");
        if (ReplaceRefusal) return ReplaceRefusal;
        Entries[to] = Entries.at(from);
        Entries.erase(from);
        return std::nullopt;
    }

    // Recorded even when nothing stands at the path, so a needless removal still shows in Steps.
    void Remove(const std::string& path) override
    {
        Steps.push_back("remove");
        Entries.erase(path);
    }

    void FlushFolder(const std::string& folder) override
    {
        Steps.push_back("flush folder");
        FlushedFolders.push_back(folder);
    }
};

// Settings are compared through their encoded bytes, which checks all the stored fields at once.
Bytes Encoded(const GaugeSettings& settings)
{
    const SettingsBytes bytes = EncodeSettings(settings);
    return Bytes(bytes.begin(), bytes.end());
}

class SettingsFileRulesTest : public testing::Test {
protected:
    // The failure is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    SettingsFile Prepared()
    {
        SettingsFile file(files_);
        EXPECT_TRUE(file.PrepareSettingsFolder("/home/someone/Documents"));
        return file;
    }
    GaugeSettings Loaded(const SettingsFile& file) const
    {
        GaugeSettings settings;
        // Neither value is a default, so a load that left the settings untouched would be noticed.
        settings.WindowLeft = 1234;  // must give way to the defaults or the file
        settings.LayoutRows = ChoiceOn;
        file.LoadSettings(settings);
        return settings;
    }
    // Every name in the fake's folders but the settings file's own.
    std::vector<std::string> Leftovers(const SettingsFile& file) const
    {
        // Whole paths are compared, so a stray file in another folder is found as well.
        std::vector<std::string> found;
        for (const auto& [path, entry] : files_.Entries)
            if (path != file.SettingsFilePath()) found.push_back(path);
        return found;
    }

    // The SettingsFile works on this object and not on a copy: what a test changes here after
    // Prepared() is what the next load or save meets. The looping tests assign a new FakeFiles
    // before calling Prepared() to drop the entries and steps of the round before.
    FakeFiles files_;
};

// Eight one-byte fields come first, among them 0x80 for opacity 128 and 0x14 for 20 frames. Two
// four-byte positions follow, low byte first: 0A 00 00 00 is 10 and 14 00 00 00 is 20. Three more
// bytes make up the 19.
const Bytes MenuChoices = {
    0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

}  // namespace

TEST_F(SettingsFileRulesTest, TheFolderIsBuiltWithThePlatformsSeparator)
{
    struct Case {
        const char* Name;
        char PathSeparator;
        std::string Documents;
        std::string Folder;
        std::vector<std::string> Walk;  // every folder along the way, from the top down
    };
    // Taken from the program, so the expected paths follow the site's word if it changes.
    const std::string site = SiteWord();
    const std::string home = "/home/someone/Documents/" + site;
    // The walk names each prefix that ends before a separator. A leading slash gives no empty
    // first folder, while a drive such as "C:" is listed like any other. "D:\" already ends in a
    // separator, so the site's word follows it directly.
    const Case cases[] = {
        {"slashes", '/', "/home/someone/Documents", home + "/Sorvane/",
            {"/home", "/home/someone", "/home/someone/Documents", home, home + "/Sorvane"}},
        {"a trailing slash is not doubled", '/', "/home/someone/Documents/", home + "/Sorvane/",
            {"/home", "/home/someone", "/home/someone/Documents", home, home + "/Sorvane"}},
        {"backslashes", '\\', "C:\\Users\\someone\\Documents", "C:\\Users\\someone\\Documents\\" + site + "\\Sorvane\\",
            {"C:", "C:\\Users", "C:\\Users\\someone", "C:\\Users\\someone\\Documents",
                "C:\\Users\\someone\\Documents\\" + site, "C:\\Users\\someone\\Documents\\" + site + "\\Sorvane"}},
        {"a drive's root", '\\', "D:\\", "D:\\" + site + "\\Sorvane\\",
            {"D:", "D:\\" + site, "D:\\" + site + "\\Sorvane"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeFiles files;
        files.PathSeparator = c.PathSeparator;
        SettingsFile file(files);
        ASSERT_TRUE(file.PrepareSettingsFolder(c.Documents));
        EXPECT_EQ(file.SettingsFolder, c.Folder);
        EXPECT_EQ(file.SettingsFilePath(), c.Folder + "sorvane.ini");
        // Down to the product's own, named without the separator at its end.
        EXPECT_EQ(files.MadeFolders, c.Walk);
    }
}

TEST_F(SettingsFileRulesTest, AnUnknownDocumentsFolderMakesNothing)
{
    SettingsFile file(files_);
    // A folder kept from before must be cleared by the failure, or later loads and saves would
    // still go there.
    file.SettingsFolder = "left over";
    EXPECT_FALSE(file.PrepareSettingsFolder(""));
    EXPECT_TRUE(file.SettingsFolder.empty());
    EXPECT_TRUE(files_.MadeFolders.empty());
}

TEST(SettingsFolderStorageTest, APlatformsOwnWordsTellWhyThereIsNoFolder)
{
    struct Case {
        const char* Name;
        std::string Documents;
        bool Unmakeable;            // no folder stands at the documents folder after the walk
        bool ExplainsUnmadeFolder;  // the platform looks for it
        std::optional<std::string> Told;
    };
    const std::string documents = "/home/someone/Documents";
    const Case cases[] = {
        {"no documents folder is known", "", false, true, "none known"},
        {"the documents folder cannot be made", documents, true, true,
            "cannot make /home/someone/Documents: Permission denied"},
        {"left to the first save where the platform does not look", documents, true, false, std::nullopt},
        {"a usable folder", documents, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto owned = std::make_unique<FakeFiles>();
        // Taken before ownership moves into the storage. The reference stays good as long as the
        // storage lives, which is to the end of this round.
        FakeFiles& files = *owned;
        if (c.Unmakeable) files.Unmakeable = c.Documents;
        NoSettingsFolderTexts texts;
        texts.NoDocumentsFolder = "none known";
        // Left unset, this text means the platform does not look for the folder. Prepare then
        // reports nothing even though the fake would refuse it, and the folder name is kept.
        if (c.ExplainsUnmadeFolder)
            texts.UnmadeDocumentsFolder = [](const std::string& folder, const std::string& why) {
                return "cannot make " + folder + ": " + why;
            };
        SettingsFolderStorage storage(
            std::move(owned), [&c] { return c.Documents; }, texts);
        EXPECT_EQ(storage.Prepare(), c.Told);
        // A folder is only kept where the settings may be read and written.
        EXPECT_EQ(storage.File().SettingsFolder.empty(), c.Told.has_value());
        // The folders are attempted even in the case that ends in an error; an unknown documents
        // folder is the one case that makes none.
        EXPECT_EQ(files.MadeFolders.empty(), c.Documents.empty());
    }
}

TEST_F(SettingsFileRulesTest, OnlyAFileOfExactly19BytesIsRead)
{
    // "Rows", "50%", "20 FPS", "Color Hand", "Small", "Processor Usage", the window at 10, 20.
    GaugeSettings firstEightOnly;  // a read that stops after 10 bytes keeps the eight whole fields it read
    firstEightOnly.LayoutRows = ChoiceOn;
    firstEightOnly.Opacity = 128;
    firstEightOnly.FramesPerSecond = 20;
    firstEightOnly.GrayHand = ChoiceOff;
    firstEightOnly.SmallSize = ChoiceOn;
    firstEightOnly.ProcessorMode = ChoiceOn;
    GaugeSettings choices = firstEightOnly;
    choices.WindowLeft = 10;
    choices.WindowTop = 20;
    // The bytes behind this carry opacity 102, 30 frames and codes of 3, none of which survive.
    // Their positions are all 0xFF, which is the default -1, so the flag of 2 is the one
    // difference from the defaults.
    GaugeSettings corrected;  // invalid codes take their defaults, a flag of 2 stays on
    corrected.StayOnTop = 2;
    // Zero is no valid value for a coded field, so those fall back to their defaults, but it is a
    // valid flag and a valid position and stays.
    GaugeSettings zeros;  // the coded fields at their defaults, every flag and the position 0
    zeros.StayOnTop = 0;
    zeros.WindowLeft = 0;
    zeros.WindowTop = 0;
    zeros.ShowNumber = 0;

    struct Case {
        const char* Name;
        std::optional<Bytes> Content;  // none: no file
        std::optional<std::size_t> ReadStopsAfter;
        GaugeSettings Expected;
    };
    // In the part-way case the file still reports 19 bytes and passes the size rule. The 10 bytes
    // read hold the eight one-byte fields and half of WindowLeft; the half is dropped and both
    // positions keep their defaults.
    const Case cases[] = {
        {"no file", std::nullopt, std::nullopt, GaugeSettings{}},
        {"19 bytes", MenuChoices, std::nullopt, choices},
        {"19 zeros", Bytes(19, 0), std::nullopt, zeros},
        {"0 bytes", Bytes{}, std::nullopt, GaugeSettings{}},
        {"18 bytes", Bytes(MenuChoices.begin(), MenuChoices.end() - 1), std::nullopt, GaugeSettings{}},
        {"20 bytes",
            [] {
                Bytes b = MenuChoices;
                b.push_back(0);
                return b;
            }(),
            std::nullopt, GaugeSettings{}},
        {"a read that stops part-way", MenuChoices, 10, firstEightOnly},
        {"opacity 102, 30 frames, codes 3, a flag of 2",
            Bytes{3, 102, 0, 2, 30, 3, 3, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0}, std::nullopt,
            corrected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        files_ = FakeFiles{};
        const SettingsFile file = Prepared();
        if (c.Content) files_.Entries[file.SettingsFilePath()] = *c.Content;
        // Set after Prepared(), on the same fake the file already uses.
        files_.ReadStopsAfter = c.ReadStopsAfter;
        EXPECT_EQ(Encoded(Loaded(file)), Encoded(c.Expected));
        EXPECT_TRUE(files_.Steps.empty()) << "a load changed the file";
    }
}

TEST_F(SettingsFileRulesTest, ASaveWritesANewFileThenReplacesTheOldOneAndFlushesTheFolder)
{
    const SettingsFile file = Prepared();
    // The old content differs from the new in its bytes, so a save that left it in place would
    // fail the comparison below.
    files_.Entries[file.SettingsFilePath()] = Bytes(19, 7);
    GaugeSettings changed;
    ASSERT_TRUE(DecodeSettings(MenuChoices, changed));
    file.SaveSettings(changed);

    EXPECT_EQ(files_.Entries.at(file.SettingsFilePath()), MenuChoices);
    // The replacement comes after the complete write, so the file's name refers to either the old
    // bytes or the new ones. The folder is flushed last because that is what makes the changed
    // name last through a crash.
    EXPECT_EQ(files_.Steps, (std::vector<std::string>{"write", "replace", "flush folder"}));
    EXPECT_EQ(files_.FlushedFolders, std::vector<std::string>{file.SettingsFolder});
    // The new file is made beside the old one, under a name of its own.
    ASSERT_EQ(files_.CreatedNames.size(), 1u);
    // rfind with position 0 is a starts-with test. Sharing the whole path as a prefix puts the new
    // file in the same folder, where a rename does not have to cross file systems.
    EXPECT_EQ(files_.CreatedNames[0].rfind(file.SettingsFilePath() + ".", 0), 0u) << files_.CreatedNames[0];
    EXPECT_TRUE(Leftovers(file).empty());
}

TEST_F(SettingsFileRulesTest, AFailedStepKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        const char* Name;
        std::optional<FileFailure> NewFileFailure;
        std::optional<std::string> ReplaceRefusal;
        const char* Text;  // before the path in quotes
        // A refused creation has no "remove", since the save made nothing. Once the new file
        // exists, each later failure must end by removing it.
        std::vector<std::string> Steps;
    };
    const Case cases[] = {
        {"the new file cannot be made", FileFailure{FileStep::Create, false, "Permission denied"}, std::nullopt,
            "Cannot create file", {"write"}},
        {"its bytes cannot be written", FileFailure{FileStep::Write, false, "No space left on device"}, std::nullopt,
            "Cannot write file", {"write", "remove"}},
        {"its bytes cannot be flushed", FileFailure{FileStep::Write, false, "Input/output error"}, std::nullopt,
            "Cannot write file", {"write", "remove"}},
        {"it cannot take the old file's name", std::nullopt, std::string("Access is denied."), "Cannot create file",
            {"write", "replace", "remove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        files_ = FakeFiles{};
        const SettingsFile file = Prepared();
        files_.Entries[file.SettingsFilePath()] = MenuChoices;
        files_.NewFileFailure = c.NewFileFailure;
        // Leaves 5 of the 19 bytes behind in the write failures, so there is a partial file to
        // clean up.
        files_.BytesBeforeTheFailure = 5;
        files_.ReplaceRefusal = c.ReplaceRefusal;
        // Each case sets exactly one of the two failures, so the one dereferenced here is present.
        const std::string systemText = c.ReplaceRefusal ? *c.ReplaceRefusal : c.NewFileFailure->SystemText;
        try {
            file.SaveSettings(GaugeSettings{});
            // ADD_FAILURE does not return, so the checks after the catch and the remaining cases
            // still run.
            ADD_FAILURE() << "the save succeeded";
        } catch (const SettingsError& error) {
            // The message names the settings file and not the temporary one, for example: Cannot
            // create file "<path>". Permission denied.
            EXPECT_EQ(
                std::string(error.what()), std::string(c.Text) + " \"" + file.SettingsFilePath() + "\". " + systemText);
        }
        EXPECT_EQ(files_.Entries.at(file.SettingsFilePath()), MenuChoices);
        EXPECT_TRUE(Leftovers(file).empty());
        EXPECT_EQ(files_.Steps, c.Steps);
        // The flush belongs to a completed replacement; a save that failed earlier must not reach
        // it.
        EXPECT_TRUE(files_.FlushedFolders.empty());
    }
}

TEST_F(SettingsFileRulesTest, ANameThatIsTakenIsNeverWrittenOrRemoved)
{
    // Another save's new file, or anything else, may already have a name the save picks.
    const SettingsFile file = Prepared();
    files_.CreatesThatFindANameTaken = 3;
    file.SaveSettings(GaugeSettings{});
    EXPECT_EQ(files_.Entries.at(file.SettingsFilePath()), Encoded(GaugeSettings{}));
    // Three refused names and the one that was written.
    ASSERT_EQ(files_.CreatedNames.size(), 4u);
    // Neighbours are compared: a try must not repeat the name that was just refused.
    for (std::size_t i = 1; i < files_.CreatedNames.size(); ++i)
        EXPECT_NE(files_.CreatedNames[i], files_.CreatedNames[i - 1]);

    // When every name tried is taken the save gives up, leaving the other files alone.
    files_ = FakeFiles{};
    const SettingsFile busy = Prepared();
    files_.Entries[busy.SettingsFilePath()] = MenuChoices;
    // Far more refusals than the save is expected to try, so it has to stop by itself and throw.
    files_.CreatesThatFindANameTaken = 1000;
    try {
        busy.SaveSettings(GaugeSettings{});
        ADD_FAILURE() << "the save succeeded";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + busy.SettingsFilePath() + "\". File exists");
    }
    // A refused name belongs to another file, and removing it after giving up would delete that
    // file.
    EXPECT_EQ(std::count(files_.Steps.begin(), files_.Steps.end(), "remove"), 0);
    EXPECT_EQ(files_.Entries.at(busy.SettingsFilePath()), MenuChoices);
}

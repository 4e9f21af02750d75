// The settings file's rules against a file system held in memory, which can refuse any step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class FakeFiles : public FilePort {
public:
    char separator = '/';
    std::map<std::string, Bytes> entries;
    std::vector<std::string> madeFolders;
    std::vector<std::string> flushedFolders;
    std::vector<std::string> createdNames;
    std::vector<std::string> steps;  // "write", "replace", "remove", "flush folder", in order

    // Scripted trouble.
    int createsThatFindANameTaken = 0;
    std::optional<FileFailure> newFileFailure;  // what WriteNewFile reports after making the file
    std::size_t bytesBeforeTheFailure = 0;      // what the failing new file holds
    std::optional<std::string> replaceRefusal;
    std::optional<std::size_t> readStopsAfter;

    char Separator() const override { return separator; }

    void MakeFolders(const std::string& folder) override { madeFolders.push_back(folder); }

    FileContent ReadFile(const std::string& path, std::size_t limit) override
    {
        FileContent content;
        const auto found = entries.find(path);
        if (found == entries.end()) return content;
        content.Regular = true;
        content.Size = found->second.size();
        if (content.Size > limit) return content;
        content.Bytes = found->second;
        if (readStopsAfter && *readStopsAfter < content.Bytes.size()) content.Bytes.resize(*readStopsAfter);
        return content;
    }

    std::optional<FileFailure> WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        steps.push_back("write");
        createdNames.push_back(path);
        if (createsThatFindANameTaken > 0) {
            --createsThatFindANameTaken;
            return FileFailure{FileStep::Create, true, "File exists"};
        }
        if (entries.count(path) != 0) return FileFailure{FileStep::Create, true, "File exists"};
        if (newFileFailure && newFileFailure->Step == FileStep::Create) return newFileFailure;
        if (newFileFailure) {
            entries[path] = Bytes(bytes.begin(), bytes.begin() + bytesBeforeTheFailure);
            return newFileFailure;
        }
        entries[path] = Bytes(bytes.begin(), bytes.end());
        return std::nullopt;
    }

    std::optional<std::string> Replace(const std::string& from, const std::string& to) override
    {
        steps.push_back("replace");
        if (replaceRefusal) return replaceRefusal;
        entries[to] = entries.at(from);
        entries.erase(from);
        return std::nullopt;
    }

    void Remove(const std::string& path) override
    {
        steps.push_back("remove");
        entries.erase(path);
    }

    void FlushFolder(const std::string& folder) override
    {
        steps.push_back("flush folder");
        flushedFolders.push_back(folder);
    }
};

Bytes Encoded(const GaugeSettings& settings)
{
    const SettingsBytes bytes = EncodeSettings(settings);
    return Bytes(bytes.begin(), bytes.end());
}

class SettingsFileRulesTest : public testing::Test {
protected:
    SettingsFile Prepared()
    {
        SettingsFile file(files_);
        EXPECT_TRUE(file.PrepareSettingsFolder("/home/someone/Documents"));
        return file;
    }
    GaugeSettings Loaded(const SettingsFile& file) const
    {
        GaugeSettings settings;
        settings.WindowLeft = 1234;  // must give way to the defaults or the file
        settings.LayoutRows = ChoiceOn;
        file.LoadSettings(settings);
        return settings;
    }
    // Every name in the fake's folders but the settings file's own.
    std::vector<std::string> Leftovers(const SettingsFile& file) const
    {
        std::vector<std::string> found;
        for (const auto& [path, entry] : files_.entries)
            if (path != file.SettingsFilePath()) found.push_back(path);
        return found;
    }

    FakeFiles files_;
};

const Bytes MenuChoices = {0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00,
                           0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

}  // namespace

TEST_F(SettingsFileRulesTest, TheFolderIsBuiltWithThePlatformsSeparator)
{
    struct Case {
        const char* name;
        char separator;
        std::string documents;
        std::string folder;
    };
    const std::string site = SiteWord();
    const Case cases[] = {
        {"slashes", '/', "/home/someone/Documents", "/home/someone/Documents/" + site + "/Sorvane/"},
        {"a trailing slash is not doubled", '/', "/home/someone/Documents/",
         "/home/someone/Documents/" + site + "/Sorvane/"},
        {"backslashes", '\\', "C:\\Users\\someone\\Documents", "C:\\Users\\someone\\Documents\\" + site + "\\Sorvane\\"},
        {"a drive's root", '\\', "D:\\", "D:\\" + site + "\\Sorvane\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files;
        files.separator = c.separator;
        SettingsFile file(files);
        ASSERT_TRUE(file.PrepareSettingsFolder(c.documents));
        EXPECT_EQ(file.SettingsFolder, c.folder);
        EXPECT_EQ(file.SettingsFilePath(), c.folder + "sorvane.ini");
        // The folders are made down to the product's own, which holds no separator at its end.
        EXPECT_EQ(files.madeFolders, std::vector<std::string>{c.folder.substr(0, c.folder.size() - 1)});
    }
}

TEST_F(SettingsFileRulesTest, AnUnknownDocumentsFolderMakesNothing)
{
    SettingsFile file(files_);
    file.SettingsFolder = "left over";
    EXPECT_FALSE(file.PrepareSettingsFolder(""));
    EXPECT_TRUE(file.SettingsFolder.empty());
    EXPECT_TRUE(files_.madeFolders.empty());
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
    GaugeSettings corrected;  // invalid codes take their defaults, a flag of 2 stays on
    corrected.StayOnTop = 2;
    GaugeSettings zeros;  // the coded fields at their defaults, every flag and the position 0
    zeros.StayOnTop = 0;
    zeros.WindowLeft = 0;
    zeros.WindowTop = 0;
    zeros.ShowNumber = 0;

    struct Case {
        const char* name;
        std::optional<Bytes> content;  // none: no file
        std::optional<std::size_t> readStopsAfter;
        GaugeSettings expected;
    };
    const Case cases[] = {
        {"no file", std::nullopt, std::nullopt, GaugeSettings{}},
        {"19 bytes", MenuChoices, std::nullopt, choices},
        {"19 zeros", Bytes(19, 0), std::nullopt, zeros},
        {"0 bytes", Bytes{}, std::nullopt, GaugeSettings{}},
        {"18 bytes", Bytes(MenuChoices.begin(), MenuChoices.end() - 1), std::nullopt, GaugeSettings{}},
        {"20 bytes", [] { Bytes b = MenuChoices; b.push_back(0); return b; }(), std::nullopt,
         GaugeSettings{}},
        {"a read that stops part-way", MenuChoices, 10, firstEightOnly},
        {"opacity 102, 30 frames, codes 3, a flag of 2",
         Bytes{3, 102, 0, 2, 30, 3, 3, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0},
         std::nullopt, corrected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files_ = FakeFiles{};
        const SettingsFile file = Prepared();
        if (c.content) files_.entries[file.SettingsFilePath()] = *c.content;
        files_.readStopsAfter = c.readStopsAfter;
        EXPECT_EQ(Encoded(Loaded(file)), Encoded(c.expected));
        EXPECT_TRUE(files_.steps.empty()) << "a load changed the file";
    }
}

TEST_F(SettingsFileRulesTest, ASaveWritesANewFileThenReplacesTheOldOneAndFlushesTheFolder)
{
    const SettingsFile file = Prepared();
    files_.entries[file.SettingsFilePath()] = Bytes(19, 7);
    GaugeSettings changed;
    ASSERT_TRUE(DecodeSettings(MenuChoices, changed));
    file.SaveSettings(changed);

    EXPECT_EQ(files_.entries.at(file.SettingsFilePath()), MenuChoices);
    EXPECT_EQ(files_.steps, (std::vector<std::string>{"write", "replace", "flush folder"}));
    EXPECT_EQ(files_.flushedFolders, std::vector<std::string>{file.SettingsFolder});
    // The new file is made beside the old one, under a name of its own.
    ASSERT_EQ(files_.createdNames.size(), 1u);
    EXPECT_EQ(files_.createdNames[0].rfind(file.SettingsFilePath() + ".", 0), 0u) << files_.createdNames[0];
    EXPECT_TRUE(Leftovers(file).empty());
}

TEST_F(SettingsFileRulesTest, AFailedStepKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        const char* name;
        std::optional<FileFailure> newFileFailure;
        std::optional<std::string> replaceRefusal;
        const char* text;  // before the path in quotes
        std::vector<std::string> steps;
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
        SCOPED_TRACE(c.name);
        files_ = FakeFiles{};
        const SettingsFile file = Prepared();
        files_.entries[file.SettingsFilePath()] = MenuChoices;
        files_.newFileFailure = c.newFileFailure;
        files_.bytesBeforeTheFailure = 5;
        files_.replaceRefusal = c.replaceRefusal;
        const std::string systemText = c.replaceRefusal ? *c.replaceRefusal : c.newFileFailure->SystemText;
        try {
            file.SaveSettings(GaugeSettings{});
            ADD_FAILURE() << "the save succeeded";
        } catch (const SettingsError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string(c.text) + " \"" + file.SettingsFilePath() + "\". " + systemText);
        }
        EXPECT_EQ(files_.entries.at(file.SettingsFilePath()), MenuChoices);
        EXPECT_TRUE(Leftovers(file).empty());
        EXPECT_EQ(files_.steps, c.steps);
        EXPECT_TRUE(files_.flushedFolders.empty());
    }
}

TEST_F(SettingsFileRulesTest, ANameThatIsTakenIsNeverWrittenOrRemoved)
{
    // Another save's new file, or anything else, may already have a name the save picks.
    const SettingsFile file = Prepared();
    files_.createsThatFindANameTaken = 3;
    file.SaveSettings(GaugeSettings{});
    EXPECT_EQ(files_.entries.at(file.SettingsFilePath()), Encoded(GaugeSettings{}));
    ASSERT_EQ(files_.createdNames.size(), 4u);
    for (std::size_t i = 1; i < files_.createdNames.size(); ++i)
        EXPECT_NE(files_.createdNames[i], files_.createdNames[i - 1]);

    // When every name tried is taken the save gives up, leaving the other files alone.
    files_ = FakeFiles{};
    const SettingsFile busy = Prepared();
    files_.entries[busy.SettingsFilePath()] = MenuChoices;
    files_.createsThatFindANameTaken = 1000;
    try {
        busy.SaveSettings(GaugeSettings{});
        ADD_FAILURE() << "the save succeeded";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + busy.SettingsFilePath() + "\". File exists");
    }
    EXPECT_EQ(std::count(files_.steps.begin(), files_.steps.end(), "remove"), 0);
    EXPECT_EQ(files_.entries.at(busy.SettingsFilePath()), MenuChoices);
}

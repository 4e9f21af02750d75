/*
 * Tests the storing of settings with real files in a folder under the system's temporary
 * directory. A SettingsFile is first given a documents folder through PrepareSettingsFolder;
 * SaveSettings and LoadSettings then work on the one file beneath it. DocumentsSettingsStorage
 * offers similar steps but gets the folder from a function. Loading falls back to defaults where a
 * file is missing or has the wrong size, while a save that fails throws SettingsError.
 */
#include "windows/DocumentsFolder.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"
#include "windows/WideText.h"
#include "windows/WindowsFiles.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class WindowsSettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A documents folder whose name no 8-bit code page holds, as a user's may be.
        root_ = fs::temp_directory_path() /
                (L"sorvane-settings-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter_++));
        documents_ = root_ / L"Dokumente \u00DCbersicht \u4E2D\u6587 \u2713";
        fs::create_directories(documents_);
    }
    void TearDown() override
    {
        // Errors go into this variable so that cleaning up does not throw after a test that has
        // already failed.
        std::error_code ignored;
        // Windows refuses to delete read-only files, and one test leaves such a file behind, so
        // attributes are reset before the folder is removed.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(root_, ignored);
    }

    SettingsFile Prepared()
    {
        // Built on the fixture's files_, which lives through the whole test and so outlasts the
        // returned object.
        SettingsFile file(files_);
        EXPECT_TRUE(file.PrepareSettingsFolder(Narrow(documents_.wstring())));
        return file;
    }
    // The settings file keeps its paths in UTF-8; the system takes them in UTF-16.
    static std::wstring FilePath(const SettingsFile& file) { return Widen(file.SettingsFilePath()); }
    static void Write(const fs::path& path, const Bytes& bytes)
    {
        // Binary mode keeps bytes such as 0x0A from being turned into line ends, and trunc drops a
        // longer earlier content.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read(const fs::path& path)
    {
        // A file that cannot be opened gives an empty result, not an error.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Brings settings into the form in which they are stored, so that two sets can be compared as
    // a whole, with any difference showing in the bytes.
    static Bytes Encoded(const GaugeSettings& settings)
    {
        const SettingsBytes bytes = EncodeSettings(settings);
        return Bytes(bytes.begin(), bytes.end());
    }
    // Loads into settings that already hold an odd value, which shows that a load without a usable
    // file sets the defaults and does not just leave the object as it was.
    static GaugeSettings Loaded(const SettingsFile& file)
    {
        GaugeSettings settings;
        settings.WindowLeft = 1234;  // must give way to the defaults
        file.LoadSettings(settings);
        return settings;
    }
    // Lists whatever lies beside the settings file, such as a temporary file that a save did not
    // clear away.
    static std::vector<fs::path> Leftovers(const SettingsFile& file)
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(fs::path(Widen(file.SettingsFolder))))
            if (entry.path().filename() != SettingsFileName) found.push_back(entry.path());
        return found;
    }

    static inline int counter_ = 0;
    WindowsFiles files_;
    fs::path root_;
    fs::path documents_;
};

TEST_F(WindowsSettingsFileTest, TheFolderIsMadeUnderTheDocumentsFolder)
{
    const SettingsFile file = Prepared();
    const fs::path expected = documents_ / Widen(SiteWord()) / L"Sorvane";
    // SettingsFolder ends in a backslash, so a file name can be appended to it directly.
    EXPECT_EQ(Widen(file.SettingsFolder), expected.wstring() + L"\\");
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(FilePath(file), (expected / L"sorvane.ini").wstring());
}

TEST_F(WindowsSettingsFileTest, WithoutADocumentsFolderTheProgramMustEnd)
{
    // An empty path stands for a system that names no documents folder. Prepare then returns a
    // message to show, and the settings folder stays empty.
    const auto storage = DocumentsSettingsStorage([] { return std::wstring(); });
    const auto problem = storage->Prepare();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "Please run the program under Vista, 7 or 8!");
    EXPECT_TRUE(storage->File().SettingsFolder.empty());
}

TEST_F(WindowsSettingsFileTest, ADocumentsFolderThatCannotBeMadeShowsAtTheFirstSave)
{
    // A path below a plain file can never become a folder, which makes the failure certain without
    // changing any rights.
    const fs::path plain = root_ / L"plain-file";
    Write(plain, {1});
    const auto storage = DocumentsSettingsStorage([plain] { return (plain / L"Documents").wstring(); });
    // Prepare has nothing to report here, because a folder was named; the trouble comes out when
    // Save needs to write.
    EXPECT_FALSE(storage->Prepare().has_value());
    EXPECT_THROW(storage->Save(GaugeSettings{}), SettingsError);
}

TEST_F(WindowsSettingsFileTest, OnlyAFolderIsAFolder)
{
    const fs::path plain = root_ / L"plain-file";
    Write(plain, {1});
    EXPECT_EQ(files_.NotAFolder(Narrow(documents_.wstring())), std::nullopt);
    // A file in the folder's place and a missing path give different texts, so the caller can tell
    // the two apart.
    EXPECT_EQ(files_.NotAFolder(Narrow(plain.wstring())), SystemErrorText(ERROR_DIRECTORY));
    EXPECT_EQ(files_.NotAFolder(Narrow((root_ / L"nothing").wstring())), SystemErrorText(ERROR_FILE_NOT_FOUND));
}

TEST_F(WindowsSettingsFileTest, TheSystemNamesADocumentsFolder) { EXPECT_FALSE(DocumentsFolder().empty()); }

TEST_F(WindowsSettingsFileTest, SavedChoicesLoadAgainAsTheExampleBytes)
{
    const SettingsFile file = Prepared();
    GaugeSettings settings;
    settings.LayoutRows = ChoiceOn;
    settings.SmallSize = ChoiceOn;
    settings.ProcessorMode = ChoiceOn;
    settings.GrayHand = ChoiceOff;
    settings.FramesPerSecond = 20;
    settings.Opacity = 128;
    settings.WindowLeft = 10;
    settings.WindowTop = 20;
    file.SaveSettings(settings);

    // Opacity 128 is 0x80 in the second byte and 20 frames are 0x14 in the fifth. The window
    // position follows from the ninth byte as two 32-bit numbers, lowest byte first: 10 is 0A 00
    // 00 00 and 20 is 14 00 00 00. With the three display flags at the end that makes 19 bytes.
    const Bytes expected = {0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(Read(FilePath(file)), expected);
    EXPECT_EQ(Encoded(Loaded(file)), expected);
    EXPECT_TRUE(Leftovers(file).empty());
}

TEST_F(WindowsSettingsFileTest, WhatTheFileHoldsDecidesWhatLoads)
{
    const GaugeSettings defaults;
    // What 19 zero bytes should load as. Flags and positions take 0 as it is, but opacity becomes
    // 255, the frame rate 10, and the choices a definite on or off.
    GaugeSettings zeros;
    zeros.LayoutRows = ChoiceOff;
    zeros.Opacity = 255;
    zeros.AutoRunEnabled = 0;
    zeros.StayOnTop = 0;
    zeros.FramesPerSecond = 10;
    zeros.GrayHand = ChoiceOn;
    zeros.SmallSize = ChoiceOff;
    zeros.ProcessorMode = ChoiceOff;
    zeros.WindowLeft = 0;
    zeros.WindowTop = 0;
    zeros.ShowNumber = 0;
    zeros.ShowScale = 0;
    zeros.ShowUsage = 0;
    // Starts from the defaults because the opacity, frame rate and codes in that file are to be
    // replaced by them. The position is kept: eight 0xFF bytes read as -1 and -1.
    GaugeSettings invalidCodes = defaults;
    invalidCodes.StayOnTop = 2;  // any non-zero flag is on, and stays as it is
    invalidCodes.WindowLeft = -1;
    invalidCodes.WindowTop = -1;
    struct Case {
        const char* what;
        // Just 19 bytes are taken as settings; one byte fewer or more gives the defaults, whatever
        // the content.
        Bytes file;
        GaugeSettings expected;
    } cases[] = {
        {"18 bytes", Bytes(18, 1), defaults},
        {"20 bytes", Bytes(20, 1), defaults},
        {"19 zeros", Bytes(19, 0), zeros},
        {"opacity 102, 30 frames, codes 3",
            {3, 102, 0, 2, 30, 3, 3, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0}, invalidCodes},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so preparing it again has to work when it already exists,
        // and Write replaces the previous case's file.
        const SettingsFile file = Prepared();
        Write(FilePath(file), c.file);
        EXPECT_EQ(Encoded(Loaded(file)), Encoded(c.expected)) << c.what;
    }
}

TEST_F(WindowsSettingsFileTest, AReadOnlyFileIsRead)
{
    const SettingsFile file = Prepared();
    GaugeSettings settings;
    settings.WindowLeft = 77;
    settings.ShowScale = 1;
    file.SaveSettings(settings);
    // Loading must not ask for write access, or this file would give the defaults instead.
    ASSERT_TRUE(::SetFileAttributesW(FilePath(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Encoded(Loaded(file)), Encoded(settings));
}

TEST_F(WindowsSettingsFileTest, NoFileOrAFolderInItsPlaceGivesTheDefaults)
{
    const SettingsFile file = Prepared();
    EXPECT_EQ(Encoded(Loaded(file)), Encoded(GaugeSettings{}));
    // A folder under the file's own name cannot be read as a file and has to count as no file.
    fs::create_directory(fs::path(FilePath(file)));
    EXPECT_EQ(Encoded(Loaded(file)), Encoded(GaugeSettings{}));
}

TEST_F(WindowsSettingsFileTest, AFailedSaveKeepsTheOldFileWholeAndSaysWhy)
{
    const SettingsFile file = Prepared();
    GaugeSettings old;
    old.WindowLeft = 5;
    file.SaveSettings(old);
    // Another program holds the file open without letting it be replaced.
    HANDLE held = ::CreateFileW(
        FilePath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Differs from the old settings in one field, so a file that was replaced after all shows in
    // the byte comparison below.
    GaugeSettings changed = old;
    changed.WindowLeft = 6;
    std::string text;
    try {
        file.SaveSettings(changed);
    } catch (const SettingsError& error) {
        text = error.what();
    }
    ::CloseHandle(held);
    // The handle is closed before this check, since an assertion that ends the test early would
    // leave the file open and hinder the clean-up.
    ASSERT_FALSE(text.empty()) << "the save did not fail";
    // Searching backwards from position 0 can match just at the start, so this asks whether the
    // text begins with these words.
    EXPECT_EQ(text.rfind("Cannot create file \"" + file.SettingsFilePath() + "\". ", 0), 0u) << text;
    // Which of the two errors the system gives depends on the step that meets the open file, so
    // either text will do.
    const bool systemsWords = text.find(SystemErrorText(ERROR_SHARING_VIOLATION)) != std::string::npos ||
                              text.find(SystemErrorText(ERROR_ACCESS_DENIED)) != std::string::npos;
    EXPECT_TRUE(systemsWords) << text;
    EXPECT_EQ(Read(FilePath(file)), Encoded(old));
    // The new content must not stay behind under another name either.
    EXPECT_TRUE(Leftovers(file).empty());
}

TEST_F(WindowsSettingsFileTest, ASaveWithNowhereToWriteSaysWhy)
{
    SettingsFile file(files_);
    // The documents "folder" is a file: no settings folder can be made beneath it.
    const fs::path notAFolder = root_ / L"plain-file";
    Write(notAFolder, {1});
    // Returns true although the folder cannot be made; success here does not mean that a save will
    // work.
    ASSERT_TRUE(file.PrepareSettingsFolder(Narrow(notAFolder.wstring())));
    EXPECT_THROW(file.SaveSettings(GaugeSettings{}), SettingsError);
    // Loading from the same impossible place stays quiet and gives the defaults.
    EXPECT_EQ(Encoded(Loaded(file)), Encoded(GaugeSettings{}));
}

}  // namespace

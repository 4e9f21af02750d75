/*
 * Runs the settings file through the real POSIX file port, in a new temporary folder for each
 * test. A test usually prepares the folder, plants or saves a file, then compares what a load
 * returns or what the disk holds, byte for byte. Several tests provoke trouble from the system
 * itself: permissions, a file-size limit, a FIFO, a link or a folder in the file's place. The rule
 * behind the failing saves is that the old file survives and the error carries the system's text.
 * Permission tests must change modes before they take on the other user's identity.
 */
#include <gtest/gtest.h>

#include "tests/FileAccessAsNobody.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <vector>

#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"
#include "linux/DocumentsFolder.h"
#include "linux/PosixFiles.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the chosen name over the X's. The folder it makes
        // is open to its owner alone, which is why some tests widen root_ before they switch user.
        char pattern[] = "/tmp/settings-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        documents_ = root_ / "Documents";
        fs::create_directories(documents_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Tests take permissions away, and a folder without them could not be listed or emptied.
        // The root is opened first, and each folder gets its rights back before the iterator steps
        // into it.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Links are passed over, since changing permissions through one would alter its target.
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

    // A prepared store, with the settings file written from the given bytes when there are any.
    SettingsFile Prepared()
    {
        // Only the folders are made here; a test that needs a settings file writes or saves one
        // afterwards.
        SettingsFile store(files_);
        EXPECT_TRUE(store.PrepareSettingsFolder(documents_.string()));
        return store;
    }
    // Goes around SaveSettings, so a test can plant content of any length that a save would not
    // produce.
    static void Write(const std::string& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that is missing or cannot be opened gives an empty result, which no comparison with
    // 19 expected bytes accepts.
    static Bytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static Bytes Encoded(const GaugeSettings& s)
    {
        const auto bytes = EncodeSettings(s);
        return Bytes(bytes.begin(), bytes.end());
    }
    static GaugeSettings Loaded(const SettingsFile& store)
    {
        GaugeSettings s;
        s.WindowLeft = 1234;  // must be overwritten by the defaults
        s.LayoutRows = ChoiceOn;
        store.LoadSettings(s);
        return s;
    }
    // Temporaries left behind next to the file.
    std::vector<fs::path> Leftovers(const SettingsFile& store) const
    {
        // The folder has to exist, because the iterator throws on a missing one.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(store.SettingsFolder))
            if (entry.path().filename() != SettingsFileName) found.push_back(entry.path());
        return found;
    }

    PosixFiles files_;
    fs::path root_;
    fs::path documents_;
};

// Spelled out instead of encoded from GaugeSettings, so a change to the defaults or to the byte
// layout makes tests fail. It holds opacity 255, 10 frames per second, and both positions as -1 in
// four 0xFF bytes.
const Bytes Defaults = Bytes{
    0x02, 0xFF, 0x00, 0x01, 0x0A, 0x01, 0x02, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00};

}  // namespace

TEST_F(SettingsFileTest, FirstStartCreatesBothFoldersAndLoadsDefaults)
{
    SettingsFile store(files_);
    ASSERT_TRUE(store.PrepareSettingsFolder(documents_.string()));
    const fs::path expected = documents_ / SiteWord() / "Sorvane";
    EXPECT_EQ(store.SettingsFolder, expected.string() + "/");
    EXPECT_TRUE(fs::is_directory(expected));
    // The new folder holds no settings file yet, so this is the load of a very first start.
    EXPECT_EQ(Encoded(Loaded(store)), Defaults);

    // A trailing separator on the documents folder is not doubled.
    SettingsFile again(files_);
    // The folders exist by now, so this also shows that preparing them a second time succeeds.
    ASSERT_TRUE(again.PrepareSettingsFolder(documents_.string() + "/"));
    EXPECT_EQ(again.SettingsFolder, store.SettingsFolder);
}

TEST_F(SettingsFileTest, AMissingDocumentsFolderIsCreatedWithTheSettingsFolder)
{
    SettingsFile store(files_);
    // Two levels are missing above the settings folders, so the whole path has to be made and not
    // just its end.
    ASSERT_TRUE(store.PrepareSettingsFolder((root_ / "not-yet" / "Documents").string()));
    EXPECT_TRUE(fs::is_directory(store.SettingsFolder));
}

TEST_F(SettingsFileTest, UnknownDocumentsFolderFails)
{
    SettingsFile store(files_);
    // Must be cleared by the failure, so that no later save uses a folder from before.
    store.SettingsFolder = "left over";
    EXPECT_FALSE(store.PrepareSettingsFolder(""));
    EXPECT_TRUE(store.SettingsFolder.empty());
}

TEST_F(SettingsFileTest, TheStorageSaysWhichDocumentsFolderItLacks)
{
    const auto noFolder = DocumentsSettingsStorage([] { return std::string(); })->Prepare();
    // ASSERT and not EXPECT, since the next line dereferences the optional.
    ASSERT_TRUE(noFolder.has_value());
    EXPECT_NE(noFolder->find("no documents folder is known"), std::string::npos) << *noFolder;

    // A file stands where a folder of the path would have to be made.
    Write(root_ / "plain", Bytes(1, 0));
    const std::string documents = (root_ / "plain" / "Documents").string();
    // The path is captured by value, so the provider does not depend on the local string.
    const auto unmakeable = DocumentsSettingsStorage([documents] { return documents; });
    const auto cannotMake = unmakeable->Prepare();
    ASSERT_TRUE(cannotMake.has_value());
    EXPECT_NE(cannotMake->find(documents), std::string::npos) << *cannotMake;
    // The system's own words for a path that runs through a plain file.
    EXPECT_NE(cannotMake->find("Not a directory"), std::string::npos) << *cannotMake;

    EXPECT_TRUE(unmakeable->File().SettingsFolder.empty());

    EXPECT_FALSE(DocumentsSettingsStorage([this] { return documents_.string(); })->Prepare().has_value());
}

TEST_F(SettingsFileTest, SaveThenLoadRoundTrips)
{
    const SettingsFile store = Prepared();
    GaugeSettings s;
    s.LayoutRows = ChoiceOn;
    s.Opacity = 128;
    s.FramesPerSecond = 20;
    s.GrayHand = ChoiceOff;
    s.SmallSize = ChoiceOn;
    s.ProcessorMode = ChoiceOn;
    s.WindowLeft = 10;
    s.WindowTop = 20;
    store.SaveSettings(s);
    // Compared with literal bytes, because a load that undoes the same mistake as the save would
    // hide a wrong layout.
    EXPECT_EQ(Read(store.SettingsFilePath()), (Bytes{0x01, 0x80, 0x00, 0x01, 0x14, 0x02, 0x01, 0x01, 0x0A, 0x00, 0x00,
                                                  0x00, 0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(Encoded(Loaded(store)), Encoded(s));
    EXPECT_TRUE(Leftovers(store).empty());

    // A second save replaces the first.
    s.WindowLeft = -1;
    store.SaveSettings(s);
    EXPECT_EQ(Encoded(Loaded(store)), Encoded(s));
    EXPECT_TRUE(Leftovers(store).empty());
}

TEST_F(SettingsFileTest, AFlagByteOfTwoInTheFileIsOn)
{
    const SettingsFile store = Prepared();
    Bytes bytes(19, 0);
    // The value 2 is kept as read and not turned into 1, so a flag has to be tested with IsFlagOn
    // and not compared with 1.
    bytes[2] = 2;  // AutoRunEnabled
    Write(store.SettingsFilePath(), bytes);
    EXPECT_TRUE(IsFlagOn(Loaded(store).AutoRunEnabled));
}

TEST_F(SettingsFileTest, BadFilesGiveDefaultsAndStayUnchanged)
{
    const SettingsFile store = Prepared();
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    Bytes noise(19);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    noise[8] = noise[9] = noise[10] = noise[11] = 0;  // a position no default equals

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"18 bytes", Bytes(Defaults.begin(), Defaults.end() - 1)},
        {"20 bytes",
            [] {
                // If these zeros were read despite the extra byte, the positions would be 0 and
                // not the default -1.
                Bytes b(19, 0);
                b.push_back(0);
                return b;
            }()},
        {"1000 bytes", Bytes(1000, 0x5A)},
    };
    for (const Case& c : cases) {
        Write(store.SettingsFilePath(), c.bytes);
        EXPECT_EQ(Encoded(Loaded(store)), Defaults) << c.name;
        // A load must not repair or rewrite a file it rejects.
        EXPECT_EQ(Read(store.SettingsFilePath()), c.bytes) << c.name;
    }

    // Random bytes of the right size are read, and only their coded fields are corrected.
    Write(store.SettingsFilePath(), noise);
    const GaugeSettings s = Loaded(store);
    // The default is -1, so a 0 proves the noise was read and not thrown away.
    EXPECT_EQ(s.WindowLeft, 0);
    GaugeSettings expected;
    ASSERT_TRUE(DecodeSettings(noise, expected));
    // Decoding alone keeps invalid codes. This second step is the one that corrects them, and a
    // load has to do both.
    ValidateSettings(expected);
    EXPECT_EQ(Encoded(s), Encoded(expected));
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceGivesDefaultsAndASaveError)
{
    const SettingsFile store = Prepared();
    fs::create_directory(store.SettingsFilePath());
    EXPECT_EQ(Encoded(Loaded(store)), Defaults);
    // The new file can be written, but a file cannot be renamed over a folder. The failure
    // therefore comes at the last step, and the temporary still has to go.
    EXPECT_THROW(store.SaveSettings(GaugeSettings{}), SettingsError);
    EXPECT_TRUE(fs::is_directory(store.SettingsFilePath()));
    EXPECT_TRUE(Leftovers(store).empty());
}

TEST_F(SettingsFileTest, AFifoInTheFilesPlaceIsNotWaitedOn)
{
    const SettingsFile store = Prepared();
    ASSERT_EQ(::mkfifo(store.SettingsFilePath().c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the load runs on its
    // own thread. The future's destructor waits for that thread, and a load left blocked would
    // hang the test.
    auto load = std::async(std::launch::async, [&store] { return Encoded(Loaded(store)); });
    if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waits for a writer";
        // A writer lets the waiting open go on, so the test can end.
        const int writer = ::open(store.SettingsFilePath().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(load.get(), Defaults);
}

TEST_F(SettingsFileTest, AnUnreadableFileGivesDefaults)
{
    const SettingsFile store = Prepared();
    // The right size and not the defaults, so a load that managed to read it would give a
    // different result.
    Write(store.SettingsFilePath(), Bytes(19, 1));
    fs::permissions(store.SettingsFilePath(), fs::perms::none);
    // Root reads any file: the load meets the permissions as an ordinary user.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Taken on after the permission changes, which need the owner or root. The search right on
    // root_ lets this user reach the file, so it is the file's own mode that stops the load.
    FileAccessAsNobody identity;
    EXPECT_EQ(Encoded(Loaded(store)), Defaults);
}

TEST_F(SettingsFileTest, AReadOnlyFileIsRead)
{
    const SettingsFile store = Prepared();
    GaugeSettings saved;
    saved.LayoutRows = ChoiceOn;
    saved.Opacity = 128;
    saved.WindowLeft = 10;
    saved.WindowTop = 20;
    Write(store.SettingsFilePath(), Encoded(saved));
    fs::permissions(store.SettingsFilePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Root may write any file: the load meets the permissions as an ordinary user.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    FileAccessAsNobody identity;
    // Values other than the defaults come back, which shows that loading asks for no write access.
    EXPECT_EQ(Encoded(Loaded(store)), Encoded(saved));
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    const SettingsFile store = Prepared();
    GaugeSettings old;
    old.WindowLeft = 42;
    store.SaveSettings(old);
    // Read and search remain but write is gone. Making a new file in a folder needs write
    // permission on the folder, so the save already fails there.
    fs::permissions(store.SettingsFolder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere: the save meets the folder's permissions as an ordinary user.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    FileAccessAsNobody identity;

    GaugeSettings changed;
    changed.WindowLeft = 7;
    try {
        store.SaveSettings(changed);
        FAIL() << "a save into a read-only folder succeeded";
    } catch (const SettingsError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(store.SettingsFilePath()), std::string::npos) << text;
        EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
    }
    // The old position 42 must still be there, not the 7 of the failed save.
    EXPECT_EQ(Read(store.SettingsFilePath()), Encoded(old));
}

TEST_F(SettingsFileTest, AWriteThatFailsPartWayKeepsTheOldFile)
{
    const SettingsFile store = Prepared();
    GaugeSettings old;
    old.WindowLeft = 42;
    store.SaveSettings(old);

    // A file-size limit below 19 bytes makes the write stop part-way, for any user.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored, the write fails with "File too
    // large" instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Room for 10 of the 19 bytes. Only the soft limit is lowered, so it can be raised again
    // without privileges.
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    GaugeSettings changed;
    changed.WindowLeft = 7;
    // A flag instead of FAIL(), which would return at once and leave the limit and the signal
    // handling changed for the tests that follow.
    bool threw = false;
    try {
        store.SaveSettings(changed);
    } catch (const SettingsError& error) {
        threw = true;
        EXPECT_NE(std::string(error.what()).find("File too large"), std::string::npos) << error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(Read(store.SettingsFilePath()), Encoded(old));
    EXPECT_TRUE(Leftovers(store).empty());
}

TEST_F(SettingsFileTest, ASaveIntoAMissingFolderFailsWithText)
{
    SettingsFile store(files_);
    // Set by hand, because PrepareSettingsFolder would make the folder. The slash at the end is
    // needed, as the file name is appended directly.
    store.SettingsFolder = (root_ / "gone" / "Sorvane").string() + "/";
    try {
        store.SaveSettings(GaugeSettings{});
        FAIL() << "a save into a missing folder succeeded";
    } catch (const SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos) << error.what();
    }
    // Saving must not make folders; that is left to the preparation.
    EXPECT_FALSE(fs::exists(root_ / "gone"));
}

TEST_F(SettingsFileTest, ASaveReplacesALinkAndNeverWritesThroughIt)
{
    const SettingsFile store = Prepared();
    const fs::path elsewhere = root_ / "elsewhere.txt";
    const Bytes precious = {'k', 'e', 'e', 'p'};
    Write(elsewhere.string(), precious);
    // Opening the settings path for writing would follow this link and overwrite its target.
    // Renaming a new file onto the path replaces the link itself.
    fs::create_symlink(elsewhere, store.SettingsFilePath());

    GaugeSettings s;
    s.WindowTop = 99;
    store.SaveSettings(s);
    EXPECT_EQ(Read(elsewhere.string()), precious);
    EXPECT_FALSE(fs::is_symlink(store.SettingsFilePath()));
    EXPECT_EQ(Read(store.SettingsFilePath()), Encoded(s));
}

#include "settings/SettingsFile.h"

#include <random>

#include "app/Product.h"
#include "app/SiteAddress.h"
#include "settings/SettingsCodec.h"

namespace {

// Tried names that are taken before a save gives up; a random name is almost never taken.
constexpr int TemporaryNameAttempts = 16;

// A name beside the target that no other save, of this process or another, is using.
std::string TemporaryNameFor(const std::string& target)
{
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> pick(0, 35);
    std::string name = target + '.';
    for (int i = 0; i < 10; ++i) name += digits[pick(generator)];
    return name;
}

[[noreturn]] void Fail(const char* what, const std::string& target, const std::string& systemText)
{
    throw SettingsError(std::string(what) + " \"" + target + "\". " + systemText);
}

}  // namespace

bool SettingsFile::PrepareSettingsFolder(const std::string& documentsFolder)
{
    SettingsFolder.clear();
    if (documentsFolder.empty()) return false;
    const char separator = files_.Separator();
    std::string folder = documentsFolder;
    if (folder.back() != separator) folder += separator;
    folder += SiteWord();
    folder += separator;
    folder += ProductName;
    files_.MakeFolders(folder);
    SettingsFolder = folder + separator;
    return true;
}

std::string SettingsFile::SettingsFilePath() const { return SettingsFolder + SettingsFileName; }

void SettingsFile::LoadSettings(GaugeSettings& settings) const
{
    settings = GaugeSettings{};
    const FileContent file = files_.ReadFile(SettingsFilePath(), SettingsFileSize);
    // Any other size reads nothing: the bytes of another format would only look like settings.
    if (file.Regular && file.Size == SettingsFileSize) DecodeSettingsPrefix(file.Bytes, settings);
    ValidateSettings(settings);
}

void SettingsFile::SaveSettings(const GaugeSettings& settings) const
{
    const std::string target = SettingsFilePath();
    const SettingsBytes bytes = EncodeSettings(settings);
    std::string temporary;
    std::optional<FileFailure> failure;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = TemporaryNameFor(target);
        failure = files_.WriteNewFile(temporary, bytes);
        if (!failure || failure->Step != FileStep::Create || !failure->AlreadyExists) break;
    }
    if (failure) {
        // A file that was not made is someone else's, or nothing: only our own is removed.
        if (failure->Step == FileStep::Create) Fail("Cannot create file", target, failure->SystemText);
        files_.Remove(temporary);
        Fail("Cannot write file", target, failure->SystemText);
    }
    if (const std::optional<std::string> refused = files_.Replace(temporary, target)) {
        files_.Remove(temporary);
        Fail("Cannot create file", target, *refused);
    }
    // The data is on the disk already; the flush only makes the new name itself durable, so a
    // failure here changes nothing the user would see.
    files_.FlushFolder(SettingsFolder);
}

#include "settings/FileReplace.h"

#include <optional>
#include <random>

namespace {

// Tried names that are taken before a replace gives up; a random name is almost never taken.
constexpr int TemporaryNameAttempts = 16;

// A name beside the target that no other replace, of this process or another, is using.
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
    throw FileReplaceError(std::string(what) + " \"" + target + "\". " + systemText);
}

}  // namespace

void ReplaceFile(
    FilePort& files, const std::string& folder, const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string temporary;
    std::optional<FileFailure> failure;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = TemporaryNameFor(path);
        failure = files.WriteNewFile(temporary, bytes);
        if (!failure || failure->Step != FileStep::Create || !failure->AlreadyExists) break;
    }
    if (failure) {
        // A file that was not made is someone else's, or nothing: only our own is removed.
        if (failure->Step == FileStep::Create) Fail("Cannot create file", path, failure->SystemText);
        files.Remove(temporary);
        Fail("Cannot write file", path, failure->SystemText);
    }
    if (const std::optional<std::string> refused = files.Replace(temporary, path)) {
        files.Remove(temporary);
        Fail("Cannot create file", path, *refused);
    }
    // The data is on the disk already; the flush only makes the new name itself durable, so a
    // failure here changes nothing the user would see.
    files.FlushFolder(folder);
}

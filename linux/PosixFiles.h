/*
 * Lets settings code that knows only FilePort work on a POSIX system. The class adds no data of
 * its own, and failures come back as return values or, for MakeFolder, Remove and FlushFolder, not
 * at all.
 */
#pragma once
// The settings file's file operations in POSIX calls.
#include "settings/FilePort.h"

class PosixFiles : public FilePort {
public:
    char Separator() const override { return '/'; }
    void MakeFolder(const std::string& folder) override;
    std::optional<std::string> NotAFolder(const std::string& path) override;
    FileContent ReadFile(const std::string& path, std::size_t limit) override;
    std::optional<FileFailure> WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    std::optional<std::string> Replace(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void FlushFolder(const std::string& folder) override;
};

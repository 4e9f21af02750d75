#pragma once
// The settings file's file operations in Win32 calls. Paths arrive as UTF-8 and reach the
// system as UTF-16.
#include "settings/FilePort.h"

class WindowsFiles : public FilePort {
public:
    char Separator() const override { return '\\'; }
    void MakeFolder(const std::string& folder) override;
    std::optional<std::string> NotAFolder(const std::string& path) override;
    FileContent ReadFile(const std::string& path, std::size_t limit) override;
    std::optional<FileFailure> WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    std::optional<std::string> Replace(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void FlushFolder(const std::string& folder) override;
};

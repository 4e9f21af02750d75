#pragma once
// A file replaced as a whole through a platform's FilePort: its new bytes go to a new file beside
// it, reach the disk, and only then take the old file's name, so a reader finds either the old
// file or the new one, never half of one.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "settings/FilePort.h"

// A file that could not be replaced; what() names it and gives the system's own account of it.
class FileReplaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at path, which lies in folder, with the bytes; a link at the path is
// replaced, never written through. The folder's list of names is flushed afterwards. Throws
// FileReplaceError ("Cannot create file" or "Cannot write file", the path in quotes, then the
// system's words), leaving no new file behind.
void ReplaceFile(
    FilePort& files, const std::string& folder, const std::string& path, std::span<const std::uint8_t> bytes);

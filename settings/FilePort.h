#pragma once
// The few file operations the settings file is made of, each platform's own system calls behind
// them. Paths are UTF-8 text with the platform's separator; a port converts them at its calls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where making a new file stopped: at its creation, or on the way of its bytes to the disk
// (writing, flushing or closing it).
enum class FileStep { Create, Write };

struct FileFailure {
    FileStep Step = FileStep::Create;
    bool AlreadyExists = false;  // the creation met something of that name already
    std::string SystemText;      // the system's own words for what went wrong
};

// What reading a file found.
struct FileContent {
    bool Regular = false;    // it opened for reading and is an ordinary file on a disk
    std::uint64_t Size = 0;  // the file's size when it is regular
    // The file's bytes when it is regular and no larger than the limit asked for; fewer when the
    // read stopped part-way; none otherwise.
    std::vector<std::uint8_t> Bytes;
};

// What reading a regular file of the given size finds: its bytes when there are no more than the
// limit, read through readSome(into, count), which reads up to count bytes and says how many, 0
// at the end or on a failure; a read that stops part-way keeps what it has.
template <class ReadSome>
FileContent RegularFileContent(std::uint64_t size, std::size_t limit, ReadSome readSome)
{
    FileContent content;
    content.Regular = true;
    content.Size = size;
    if (size > limit) return content;
    content.Bytes.resize(size);
    std::size_t got = 0;
    while (got < content.Bytes.size()) {
        const std::size_t read = readSome(content.Bytes.data() + got, content.Bytes.size() - got);
        if (read == 0) break;
        got += read;
    }
    content.Bytes.resize(got);
    return content;
}

class FilePort {
public:
    virtual ~FilePort() = default;

    // The character between a path's folders.
    virtual char Separator() const = 0;

    // Makes each missing folder along the path, from the top down. What cannot be made is not
    // reported here: it shows when a file inside is read or written.
    void MakeFolders(const std::string& folder);

    // Makes the one folder unless something of that name stands there already; its parent was
    // made or found just before. A name the platform cannot make a folder of (a drive, the root)
    // is left alone.
    virtual void MakeFolder(const std::string& folder) = 0;

    // Nothing when a folder stands at the path; otherwise the system's words for why not.
    virtual std::optional<std::string> NotAFolder(const std::string& path) = 0;

    // Opens the file for reading only and without waiting on it (something special put in its
    // place must not hang the caller), then reads the whole of it when it is regular and holds
    // at most `limit` bytes.
    virtual FileContent ReadFile(const std::string& path, std::size_t limit) = 0;

    // Makes a file that must not exist yet (never one that a link names), writes the bytes into
    // it, flushes them to the disk and closes it. A failure leaves whatever was made in place.
    virtual std::optional<FileFailure> WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

    // Gives the file `from` the name `to`, replacing in one step whatever had that name (a link
    // is replaced, never followed). The system's words when it cannot.
    virtual std::optional<std::string> Replace(const std::string& from, const std::string& to) = 0;

    virtual void Remove(const std::string& path) = 0;

    // Makes the folder's list of names durable, after a replace; where the replace already is,
    // nothing is left to do.
    virtual void FlushFolder(const std::string& folder) = 0;
};

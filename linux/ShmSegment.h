#pragma once
// Memory this program shares with the X server: the server reads pieces from it (ShmPutImage)
// and may draw into it (a pixmap made of it). It is marked for removal as soon as both sides hold
// it, so it goes when the last of them lets go, however this program ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ShmConnection;

class ShmSegment {
public:
    // pixels 32-bit pixels shared with the server, or null with the reason in why.
    static std::unique_ptr<ShmSegment> Attach(ShmConnection& connection, std::size_t pixels, std::string& why);
    ~ShmSegment();
    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;

    std::uint32_t* Pixels() const { return pixels_; }
    // The server's name for it.
    std::uint32_t Id() const { return id_; }

private:
    ShmSegment(ShmConnection& connection, std::uint32_t id, std::uint32_t* pixels)
        : connection_(connection), id_(id), pixels_(pixels)
    {
    }
    ShmConnection& connection_;
    std::uint32_t id_;
    std::uint32_t* pixels_;
};

/*
 * Connects to the X server and lets the connection out only after error, MIT-SHM and byte-order
 * checks have passed in turn. What those replies say is kept beside it, and WordPixels later
 * searches the stored setup for a depth's pixel size.
 */
#include "linux/ShmConnection.h"

#include <xcb/shm.h>

#include <cstdlib>

namespace {

template <class Reply>
struct FreeLater {
    // Replies are malloc'ed by xcb and belong to the caller; free accepts the null of a failed
    // request.
    Reply* Owned;
    ~FreeLater() { std::free(Owned); }
};

}  // namespace

std::unique_ptr<ShmConnection> ShmConnection::Open(const std::string& display, std::string& why)
{
    std::unique_ptr<ShmConnection> connection(new ShmConnection);
    connection->xcb_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    xcb_connection_t* c = connection->xcb_;
    // xcb_connect returns an object even on failure, and it still needs xcb_disconnect: each early
    // return leaves that to the destructor.
    if (xcb_connection_has_error(c)) {
        why = "the X display cannot be opened";
        return nullptr;
    }
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) {
        why = "the X server does not share memory with its clients (no MIT-SHM)";
        return nullptr;
    }
    FreeLater<xcb_shm_query_version_reply_t> version{xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr)};
    if (!version.Owned) {
        why = "the X server's MIT-SHM does not answer";
        return nullptr;
    }
    connection->sharedPixmaps_ = version.Owned->shared_pixmaps != 0;
    // Extension event numbers are assigned by the server, so the type is an offset from its
    // first_event.
    connection->completionEvent_ = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
    // Owned by the connection: never freed here, and invalid after xcb_disconnect.
    connection->setup_ = xcb_get_setup(c);
    if (connection->setup_->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        why = "the X server keeps its pixels' bytes in the other order";
        return nullptr;
    }
    return connection;
}

ShmConnection::~ShmConnection()
{
    if (xcb_) xcb_disconnect(xcb_);
}

bool ShmConnection::WordPixels(int depth) const
{
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup_);
    const int count = xcb_setup_pixmap_formats_length(setup_);
    // Depth 24 stored in 32 bits gives true, packed in 24 bits false; an unlisted depth is false
    // too.
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) return formats[i].bits_per_pixel == 32;
    return false;
}

#include "linux/MarksPixmap.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>

#include "linux/ShmConnection.h"
#include "linux/ShmSegment.h"

MarksPixmap::MarksPixmap(
    ShmConnection& connection, ShmSegment& segment, std::size_t pixelOffset, std::uint32_t drawable, int depth)
    : connection_(connection), pixel_(segment.Pixels() + pixelOffset), depth_(depth)
{
    if (!connection.SharedPixmaps()) return;
    xcb_connection_t* c = connection.Xcb();
    const std::uint32_t pixmap = xcb_generate_id(c);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_create_pixmap_checked(c, pixmap, drawable, 1, 1, static_cast<std::uint8_t>(depth),
                                 segment.Id(), static_cast<std::uint32_t>(pixelOffset * 4)));
    if (error) {
        std::free(error);
        return;
    }
    pixmap_ = pixmap;
    gc_ = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

MarksPixmap::~MarksPixmap()
{
    if (!pixmap_) return;
    xcb_free_gc(connection_.Xcb(), gc_);
    xcb_free_pixmap(connection_.Xcb(), pixmap_);
}

unsigned int MarksPixmap::Ask(std::uint32_t mark)
{
    // The mark travels in the request as the pixel's image: one request, where setting the
    // context's colour and filling the pixel with it took two. The server's pixels are 32-bit
    // words in this machine's byte order (the connection holds to that), so the word is the image.
    const std::uint32_t pixel = mark;
    return xcb_put_image(connection_.Xcb(), XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, 1, 1, 0, 0, 0,
        static_cast<std::uint8_t>(depth_), sizeof pixel, reinterpret_cast<const std::uint8_t*>(&pixel))
        .sequence;
}

std::uint32_t MarksPixmap::Read() const
{
    // Written by the server's process; read once, as it stands.
    return std::atomic_ref<std::uint32_t>(*pixel_).load(std::memory_order_acquire) & 0xffffffu;
}

/*
 * Attach creates a System V segment, maps it here, then has the server map it, undoing the
 * finished steps when a later one fails. The destructor detaches both sides through the
 * connection, which must therefore outlive the object.
 */
#include "linux/ShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <cstdlib>

#include "linux/ShmConnection.h"

std::unique_ptr<ShmSegment> ShmSegment::Attach(ShmConnection& connection, std::size_t pixels, std::string& why)
{
    xcb_connection_t* c = connection.Xcb();
    const int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0) {
        why = "no shared memory for the gauge window";
        return nullptr;
    }
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        why = "the gauge window's shared memory cannot be mapped";
        return nullptr;
    }
    const std::uint32_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 0));
    // Marked only after the server's answer, which xcb_request_check waits for: not every system
    // lets a segment already marked for removal be attached.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(memory);
        why = "the X server cannot reach this program's shared memory (a remote display?)";
        return nullptr;
    }
    return std::unique_ptr<ShmSegment>(new ShmSegment(connection, segment, static_cast<std::uint32_t*>(memory)));
}

ShmSegment::~ShmSegment()
{
    xcb_shm_detach(connection_.Xcb(), id_);
    shmdt(pixels_);
}

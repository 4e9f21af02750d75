/*
 * Carries one fixed message from a later launch to the running copy over a Unix stream socket. The
 * LaunchListener constructor binds and listens; if that fails, fd_ stays -1 and AcceptRequest and
 * the destructor do nothing. AcceptRequest takes a connection, checks the peer's user id and then
 * reads the message that AskRunningCopyToComeForward sends. Both ends share Request and
 * AddressFor.
 */
#include "linux/LaunchChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// 13 bytes travel; the terminating zero, the 14th in sizeof, is never sent.
constexpr char Request[] = "come forward\n";

bool AddressFor(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, so that a zero from the memset always ends it.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// A peer that says nothing must not hold up the running copy: a short wait, then give up.
bool ReadRequest(int fd)
{
    char buffer[sizeof Request] = {};
    std::size_t got = 0;
    // A stream may split the message, so reading goes on until all 13 bytes are in. An early end
    // of the stream or 200 ms without data fails.
    while (got < sizeof Request - 1) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 200) <= 0) return false;
        const ssize_t n = ::read(fd, buffer + got, sizeof Request - 1 - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return std::memcmp(buffer, Request, sizeof Request - 1) == 0;
}

}  // namespace

std::string LaunchSocketPath(const std::string& lockPath)
{
    constexpr std::string_view lockSuffix = ".lock";
    std::string path = lockPath;
    // "/run/a.lock" gives "/run/a.socket"; a path without the suffix just gets ".socket" added.
    if (path.size() >= lockSuffix.size() &&
        path.compare(path.size() - lockSuffix.size(), lockSuffix.size(), lockSuffix) == 0)
        path.resize(path.size() - lockSuffix.size());
    return path + ".socket";
}

LaunchListener::LaunchListener(std::string socketPath) : path_(std::move(socketPath))
{
    sockaddr_un address;
    if (!AddressFor(path_, address)) return;
    // Only a socket of our own is taken away: in a shared temporary folder anything else there
    // belongs to someone else, and then there is simply no channel.
    struct stat st {};
    // lstat looks at a symbolic link itself, not its target. The old socket has to go because bind
    // fails on an existing name.
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) return;
        ::unlink(path_.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // Made private before it has a name: nobody else may even connect.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    // Set only once listening works, so the destructor never unlinks a path this object did not
    // bind.
    fd_ = fd;
}

LaunchListener::~LaunchListener()
{
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.c_str());
}

bool LaunchListener::AcceptRequest()
{
    if (fd_ < 0) return false;
    // The listening socket is non-blocking, so with no launch waiting this fails at once.
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const bool sameUser =
        ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid();
    const bool asked = sameUser && ReadRequest(peer);
    ::close(peer);
    return asked;
}

bool AskRunningCopyToComeForward(const std::string& socketPath)
{
    sockaddr_un address;
    if (!AddressFor(socketPath, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // MSG_NOSIGNAL turns a closed peer into an error instead of a fatal SIGPIPE. True means the
    // message was handed over whole; no reply is read.
    if (sent) sent = ::send(fd, Request, sizeof Request - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof Request - 1);
    ::close(fd);
    return sent;
}

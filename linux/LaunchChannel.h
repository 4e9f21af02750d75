#pragma once
// How a second launch reaches the copy that runs: a local socket beside the single-instance lock.
// The running copy listens; a later launch connects and asks it to come forward, then leaves.
// Only the same user's requests are heeded, whoever else may reach the socket.
#include <string>

// The lock's path with ".socket" in place of ".lock".
std::string LaunchSocketPath(const std::string& lockPath);

class LaunchListener {
public:
    // Listens at the path; the caller holds the lock, so anything found there is a stale socket
    // of an earlier run. A socket that cannot be made leaves the listener inactive.
    explicit LaunchListener(std::string socketPath);
    ~LaunchListener();
    LaunchListener(const LaunchListener&) = delete;
    LaunchListener& operator=(const LaunchListener&) = delete;

    bool Active() const { return fd_ >= 0; }
    // Waits to be read when a launch has connected.
    int Descriptor() const { return fd_; }
    // Takes one waiting connection: true when it came from this user and asked to come forward.
    bool AcceptRequest();

private:
    std::string path_;
    int fd_ = -1;
};

// Asks the running copy to come forward; false when nothing answered at the path.
bool AskRunningCopyToComeForward(const std::string& socketPath);

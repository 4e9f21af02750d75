#pragma once
// Keeps a second copy of the gadget from running for the same user: the first copy holds an
// exclusive lock on a per-user file, which the kernel drops when the process ends, however it ends.
#include <string>

// $XDG_RUNTIME_DIR/Sorvane.lock, or <temporary folder>/Sorvane-<uid>.lock without one.
std::string InstanceLockPath();

class InstanceGuard {
public:
    explicit InstanceGuard(std::string lockPath);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // True when this copy now holds the lock. False when another copy holds it, or when the lock
    // file cannot be created, opened, or is not a regular file owned by this user: all of which
    // count as "another copy runs".
    bool Acquire();
    void Release();
    bool Held() const { return fd_ >= 0; }
    const std::string& LockPath() const { return lockPath_; }

private:
    std::string lockPath_;
    int fd_ = -1;
};

#pragma once
// Keeps a second copy of the gadget from running: the first copy holds a named mutex, which the
// system drops when the process ends, however it ends. The mutex is never waited on; it only
// marks that a copy runs.
#include <string>

class InstanceMutex {
public:
    explicit InstanceMutex(std::wstring name);
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    // True when this copy is the first: the mutex was new. False when it already existed or
    // could not be made at all, both of which count as another copy running.
    bool Claim();
    bool Held() const { return held_; }

private:
    std::wstring name_;
    void* handle_ = nullptr;
    bool held_ = false;
};

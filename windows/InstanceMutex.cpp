/*
 * Claim creates the named mutex and keeps its handle only when the name was new.
 */
#include "windows/InstanceMutex.h"

#include "windows/Win32.h"

#include <utility>

InstanceMutex::InstanceMutex(std::wstring name) : name_(std::move(name)) {}

InstanceMutex::~InstanceMutex()
{
    if (handle_) ::CloseHandle(handle_);
}

bool InstanceMutex::Claim()
{
    if (held_) return true;
    // Not owned and without security attributes: nobody ever waits on it.
    HANDLE handle = ::CreateMutexW(nullptr, FALSE, name_.c_str());
    // Read at once, before another call can replace it.
    const DWORD error = ::GetLastError();
    if (!handle) return false;
    // Creation still yields a handle here; keeping it would prolong the mutex's life.
    if (error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(handle);
        return false;
    }
    handle_ = handle;
    held_ = true;
    return true;
}

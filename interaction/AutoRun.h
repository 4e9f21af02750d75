#pragma once
// "Auto Run": whether the program starts at log-on, kept in the platform's start entries.
// On: this user's entry starts the program, unless a system-wide entry the program may change
// already does, which is then kept where it is. Off: where the platform can hide the system-wide
// entry for this user, only this user's entry is changed (removed, or made to hide a system-wide
// entry still in force); where it cannot, the entry is removed from both places as far as the
// rights allow.
#include <string>

#include "interaction/StartEntries.h"

class AutoRun {
public:
    // Finds whether the program already starts at log-on, and from which place: this user's
    // entry first, then a system-wide one. Only reads.
    AutoRun(StartEntries& entries, std::string program);

    bool IsOn() const { return on_; }
    // Where the entry in force was found, this user's place when there was none.
    EntryPlace Place() const { return place_; }

    // Each changes the entries only when the state changes. A failure stays inside (LastError),
    // and IsOn still tells what was asked for, so that the caller decides what to make of it.
    void Enable();
    void Disable();

    // Why the latest change failed (naming the file or key and the system's reason), or empty
    // when it succeeded.
    const std::string& LastError() const { return lastError_; }

private:
    void Apply();
    void ReplaceInBothPlaces();
    void KeepToThisUsersEntry();
    std::string ProgramIn(EntryPlace place);

    StartEntries& entries_;
    std::string program_;
    EntryPlace place_ = EntryPlace::ThisUser;
    bool on_ = false;
    std::string lastError_;
};

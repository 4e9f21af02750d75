#pragma once
// The entries that start the program at log-on, as Auto Run sees them on any platform: this user's
// entry and a system-wide entry, each naming the program to start. Each platform says where they
// are (linux/XdgAutostartEntries.h, windows/RunKeyEntries.h) and whether it can hide the
// system-wide entry for this user:
// - where it can, the system-wide entry is the system's: it is read, never written or deleted,
//   and this user's entry stands in for it, either starting the program itself or hiding it;
// - where it cannot, the program may write and delete the system-wide entry like this user's own,
//   as far as the user's rights allow.
// An entry that is not there reads as empty and removes nothing; whether a missing folder or key
// is made for a write is the platform's to say.
#include <stdexcept>
#include <string>

enum class EntryPlace { ThisUser, SystemWide };

class StartEntries {
public:
    virtual ~StartEntries() = default;

    virtual bool CanHideSystemWide() const = 0;

    // The program the entry in that place starts; empty when there is none, when it is hidden or
    // unusable, or when this user's entry stands in for the system-wide one. May throw when an
    // entry exists but cannot be read.
    virtual std::string Program(EntryPlace place) = 0;

    // Throws, saying why, when the entry cannot be written.
    virtual void Write(EntryPlace place, const std::string& program) = 0;

    // False when there was nothing to remove; throws when the entry cannot be removed.
    virtual bool Remove(EntryPlace place) = 0;

    // Puts this user's entry in the state that switches the system-wide one off for this user,
    // leaving the system-wide one as it is. program is the program path, so that the hiding entry
    // is a well-formed one too. Throws when it cannot.
    virtual void HideSystemWide(const std::string& /*program*/)
    {
        throw std::runtime_error("a system-wide start entry cannot be hidden here");
    }
};

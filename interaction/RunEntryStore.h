#pragma once
// Where the start-at-logon entry lives. A store holds named string values under key paths in two
// locations: the user's own, and the machine-wide one. The store says who may change a
// machine-wide entry (MachineWide): where it belongs to the system, the program writes and deletes
// only in the user's location and switches a machine-wide entry off for the user with an entry of
// the same name that hides it; where the program may keep it, an entry is deleted from both
// locations and written in the one it is kept in. A key path the store does not know behaves as
// a missing key: reads give empty, deletes do nothing, writes fail.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Their order is their stored value.
enum class RegistryLocation : std::uint8_t { CurrentUser, LocalMachine };
enum class AutoRunKind : std::uint8_t { Run, RunOnce, RunServices, RunServicesOnce };

// Who may change a machine-wide entry, and so how one is turned off.
enum class MachineWideEntries : std::uint8_t {
    // The system's: read, never written or deleted; an entry of the user's hides it (HideValue).
    HiddenForTheUser,
    // The program's as much as the user's, where the rights allow: deleted and written like the
    // user's own, and an entry found there is kept there.
    KeptByTheProgram,
};

inline constexpr std::string_view RunKeyParent = "\\Software\\Microsoft\\Windows\\CurrentVersion\\";

// The key path for one kind of start entry, e.g. "\Software\...\CurrentVersion\Run".
std::string RunKeyPathFor(AutoRunKind where);

class RunEntryStore {
public:
    virtual ~RunEntryStore() = default;

    // A store that does not say otherwise leaves the machine-wide entries to the system.
    virtual MachineWideEntries MachineWide() const { return MachineWideEntries::HiddenForTheUser; }

    // The value's text; empty when the key or the value is missing or unreadable as a start entry,
    // or hidden. Where machine-wide entries can be hidden, a machine-wide value reads as empty
    // while an entry of the user's of that name stands in for it. May throw when the value exists
    // but cannot be read.
    virtual std::string ReadString(RegistryLocation location, const std::string& keyPath,
                                   const std::string& name) = 0;

    // Throws when the value cannot be written, for instance when the key is missing.
    virtual void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                             const std::string& text) = 0;

    // False when nothing was removed; may also throw.
    virtual bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) = 0;

    // Puts an entry in the user's location that switches the machine-wide entry of that name off
    // for this user, leaving the machine-wide one as it is. text is the program path, so that the
    // hiding entry is a well-formed one too. Throws when it cannot, or when the store's locations
    // have no way to hide one another.
    virtual void HideValue(const std::string& /*keyPath*/, const std::string& /*name*/, const std::string& /*text*/)
    {
        throw std::runtime_error("this store cannot hide a machine-wide value");
    }
};

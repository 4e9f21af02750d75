#pragma once
// Where the start-at-logon entry lives. A store holds named string values under key paths in two
// locations (the user's own and the machine-wide one). A key path the store does not know behaves
// as a missing key: reads give empty, deletes do nothing, writes fail.
#include <cstdint>
#include <string>
#include <string_view>

// Their order is their stored value.
enum class RegistryLocation : std::uint8_t { CurrentUser, LocalMachine };
enum class AutoRunKind : std::uint8_t { Run, RunOnce, RunServices, RunServicesOnce };

inline constexpr std::string_view RunKeyParent = "\\Software\\Microsoft\\Windows\\CurrentVersion\\";

// The key path for one kind of start entry, e.g. "\Software\...\CurrentVersion\Run".
std::string RunKeyPathFor(AutoRunKind where);

class RunEntryStore {
public:
    virtual ~RunEntryStore() = default;

    // The value's text; empty when the key or the value is missing or unreadable as a start entry.
    // May throw when the value exists but cannot be read.
    virtual std::string ReadString(RegistryLocation location, const std::string& keyPath,
                                   const std::string& name) = 0;

    // Throws when the value cannot be written, for instance when the key is missing.
    virtual void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                             const std::string& text) = 0;

    // False when nothing was removed; may also throw.
    virtual bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) = 0;
};

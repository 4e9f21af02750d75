#pragma once
// Start entries in the registry itself: a string value under one of the Run keys
// (Software\Microsoft\Windows\CurrentVersion\Run, RunOnce, RunServices, RunServicesOnce) of
// HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE. Keys are never created: a missing key reads as empty,
// deletes nothing and refuses writes. Any other key path is a missing key, so the store can
// touch nothing but start entries. The two hives are independent, and the program may keep its
// entry in either where the rights allow: a key the user may not change reads as holding no
// value, as the program could neither keep nor remove what it finds there.
#include "interaction/RunEntryStore.h"

struct HKEY__;

class RegistryRunStore : public RunEntryStore {
public:
    // The two hives themselves.
    RegistryRunStore();
    // Other roots standing for the two hives (open keys that outlive the store), so that tests
    // keep off the machine's real start entries.
    RegistryRunStore(HKEY__* currentUserRoot, HKEY__* localMachineRoot);

    MachineWideEntries MachineWide() const override { return MachineWideEntries::KeptByTheProgram; }
    std::string ReadString(RegistryLocation location, const std::string& keyPath,
                           const std::string& name) override;
    void WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                     const std::string& text) override;
    bool DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name) override;

private:
    HKEY__* Root(RegistryLocation location) const;

    HKEY__* currentUserRoot_;
    HKEY__* localMachineRoot_;
};

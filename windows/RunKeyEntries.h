#pragma once
// Where Auto Run writes on Windows: the string value <name> under the Run key,
// Software\Microsoft\Windows\CurrentVersion\Run,
// - this user's entry: of HKEY_CURRENT_USER;
// - a system-wide entry: of HKEY_LOCAL_MACHINE.
// The two hives are independent and nothing hides a machine's value for one user, so the program
// may keep its entry in either where the rights allow. A machine's Run key the user may not
// change reads as holding no value, as the program could neither keep nor remove what it finds
// there. The Run keys are never created: a missing one reads as empty, removes nothing and
// refuses writes. A value is written as REG_SZ; REG_EXPAND_SZ is read as well.
#include <string>

#include "interaction/StartEntries.h"

struct HKEY__;

class RunKeyEntries : public StartEntries {
public:
    // The two hives themselves.
    explicit RunKeyEntries(std::string name);
    // Other roots standing for the two hives (open keys that outlive this), so that tests keep
    // off the machine's real start entries.
    RunKeyEntries(std::string name, HKEY__* currentUserRoot, HKEY__* localMachineRoot);

    bool CanHideSystemWide() const override { return false; }
    std::string Program(EntryPlace place) override;
    void Write(EntryPlace place, const std::string& program) override;
    bool Remove(EntryPlace place) override;

private:
    HKEY__* Root(EntryPlace place) const;

    std::string name_;
    std::wstring valueName_;
    HKEY__* currentUserRoot_;
    HKEY__* localMachineRoot_;
};

#pragma once
// Keeps the entry that starts the program at logon in line with the "Auto Run" preference.
// Like any stored component it goes through three phases: constructed, loading (its stored values
// are applied, the name last, which probes the store), then running. Only a running instance
// writes. What it may do with a machine-wide entry is the store's to say: where that entry is the
// system's, only the user's own entry is written or deleted, and turning Auto Run off while a
// machine-wide one is in force hides it for this user; where the program may keep it, every change
// deletes the entry from both locations first and writes it afresh where RegLocation says.
#include "interaction/RunEntryStore.h"

#include <memory>
#include <string>

struct ComponentPhase {
    bool Designing = false;
    bool Loading = false;
    bool Reading = false;
};

class AutoRunner {
public:
    // exeName is the full path of the running program, the data of the entry.
    AutoRunner(RunEntryStore& store, std::string exeName, bool designing = false);

    // The loading phase: BeginLoading marks the instance loading and reading, EndReading ends the
    // reading of its values, Loaded ends loading.
    void BeginLoading();
    void EndReading();
    void Loaded();
    const ComponentPhase& ComponentState() const { return State; }

    // Where the entry in force was found while loading. Setting it at run time moves an active
    // entry there where the store lets the program keep machine-wide entries, and moves nothing
    // where the program keeps only the user's.
    RegistryLocation RegLocation() const { return FRegLocation; }
    void SetRegLocation(RegistryLocation value);

    AutoRunKind AutoRunWhere() const { return FAutoRunWhere; }
    void SetAutoRunWhere(AutoRunKind value);

    bool AutoRun() const { return FAutoRun; }
    void SetAutoRun(bool value);

    const std::string& AppName() const { return FAppName; }
    void SetAppName(const std::string& value);

    const std::string& RunKeyPath() const { return FRunKeyPath; }

    bool IsRunning() const;

    // Why the latest change of the entry failed (naming the file and the system's reason), or
    // empty when it succeeded.
    const std::string& LastError() const { return FLastError; }

private:
    void NormaliseRunWhere();
    void ApplyRegistration(RegistryLocation location);
    void ReplaceInBothLocations(RegistryLocation location);
    void KeepToTheUsersEntry();
    std::string ProbeLocation(RegistryLocation location);

    RunEntryStore& Store;
    std::string ExeName;
    ComponentPhase State;

    RegistryLocation FRegLocation = RegistryLocation::CurrentUser;
    AutoRunKind FAutoRunWhere = AutoRunKind::Run;
    bool FAutoRun = false;
    std::string FAppName;
    std::string FRunKeyPath;
    std::string FLastError;
};

// The main window's instance: constructed, given its stored values (CurrentUser, Run, off,
// "Sorvane") while loading, and returned running. The probe decides AutoRun and RegLocation.
std::unique_ptr<AutoRunner> CreateGadgetAutoRunner(RunEntryStore& store, std::string exeName);

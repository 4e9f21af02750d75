#include "interaction/AutoRunner.h"

#include <utility>

std::string RunKeyPathFor(AutoRunKind where)
{
    const char* leaf = "Run";
    switch (where) {
    case AutoRunKind::Run: leaf = "Run"; break;
    case AutoRunKind::RunOnce: leaf = "RunOnce"; break;
    case AutoRunKind::RunServices: leaf = "RunServices"; break;
    case AutoRunKind::RunServicesOnce: leaf = "RunServicesOnce"; break;
    }
    return std::string(RunKeyParent) + leaf;
}

AutoRunner::AutoRunner(RunEntryStore& store, std::string exeName, bool designing)
    : Store(store), ExeName(std::move(exeName))
{
    State.Designing = designing;
    // A freshly placed component gets a sample name; at run time the stored name arrives later.
    if (!IsRunning())
        SetAppName("MyApplication");
    FRunKeyPath = RunKeyPathFor(AutoRunKind::Run);
}

void AutoRunner::BeginLoading()
{
    State.Loading = true;
    State.Reading = true;
}

void AutoRunner::EndReading() { State.Reading = false; }

void AutoRunner::Loaded()
{
    State.Reading = false;
    State.Loading = false;
}

bool AutoRunner::IsRunning() const { return !State.Designing && !State.Reading && !State.Loading; }

void AutoRunner::NormaliseRunWhere()
{
    // Service start entries exist only machine-wide.
    if (FRegLocation == RegistryLocation::CurrentUser &&
        (FAutoRunWhere == AutoRunKind::RunServices || FAutoRunWhere == AutoRunKind::RunServicesOnce))
        FAutoRunWhere = AutoRunKind::Run;
}

void AutoRunner::ApplyRegistration(RegistryLocation location)
{
    if (!IsRunning())
        return;
    // A failure stays inside, so that a start entry that cannot be kept never disturbs the
    // program; what went wrong is kept for whoever asked for the change.
    FLastError.clear();
    try {
        if (Store.MachineWide() == MachineWideEntries::KeptByTheProgram)
            ReplaceInBothLocations(location);
        else
            KeepToTheUsersEntry();
    } catch (const std::exception& error) {
        FLastError = error.what();
    } catch (...) {
        FLastError = "the start entry could not be changed";
    }
}

void AutoRunner::ReplaceInBothLocations(RegistryLocation location)
{
    // One entry at most, wherever an earlier one was. A delete the rights refuse leaves that entry
    // as it is; only the entry asked for counts as the change.
    for (RegistryLocation root : {RegistryLocation::CurrentUser, RegistryLocation::LocalMachine}) {
        try {
            Store.DeleteValue(root, FRunKeyPath, FAppName);
        } catch (...) {
        }
    }
    if (FAutoRun)
        Store.WriteString(location, FRunKeyPath, FAppName, ExeName);
}

void AutoRunner::KeepToTheUsersEntry()
{
    if (FAutoRun) {
        // Replaces a hiding entry too, so the user's own entry is the one in force.
        Store.WriteString(RegistryLocation::CurrentUser, FRunKeyPath, FAppName, ExeName);
        return;
    }
    try {
        Store.DeleteValue(RegistryLocation::CurrentUser, FRunKeyPath, FAppName);
    } catch (const std::exception& error) {
        // The machine-wide entry below is still hidden if it can be.
        FLastError = error.what();
    }
    // A machine-wide entry now in force would still start the program for this user.
    if (!ProbeLocation(RegistryLocation::LocalMachine).empty())
        Store.HideValue(FRunKeyPath, FAppName, ExeName);
}

void AutoRunner::SetRegLocation(RegistryLocation value)
{
    if (value == FRegLocation)
        return;
    // An active entry follows the location only where the program may keep it in either.
    if (Store.MachineWide() == MachineWideEntries::KeptByTheProgram)
        ApplyRegistration(value);
    FRegLocation = value;
    NormaliseRunWhere();
}

void AutoRunner::SetAutoRunWhere(AutoRunKind value)
{
    if (value == FAutoRunWhere)
        return;
    FAutoRunWhere = value;
    NormaliseRunWhere();
    // An entry already kept stays under the old key path.
    FRunKeyPath = RunKeyPathFor(FAutoRunWhere);
}

void AutoRunner::SetAutoRun(bool value)
{
    if (!IsRunning() || value == FAutoRun)
        return;
    FAutoRun = value;
    NormaliseRunWhere();
    ApplyRegistration(FRegLocation);
}

std::string AutoRunner::ProbeLocation(RegistryLocation location)
{
    try {
        return Store.ReadString(location, FRunKeyPath, FAppName);
    } catch (...) {
        return {};
    }
}

void AutoRunner::SetAppName(const std::string& value)
{
    if (State.Loading) {
        FAppName = value;
        // Whether the entry is already kept, and where, decides the starting AutoRun; the path it
        // names is not compared, so an entry for a moved program file still counts.
        std::string found = ProbeLocation(RegistryLocation::CurrentUser);
        if (!found.empty()) {
            FRegLocation = RegistryLocation::CurrentUser;
        } else {
            found = ProbeLocation(RegistryLocation::LocalMachine);
            if (!found.empty())
                FRegLocation = RegistryLocation::LocalMachine;
        }
        FAutoRun = !found.empty();
        return;
    }
    if (IsRunning())
        return;
    if (value != FAppName && !value.empty())
        FAppName = value;
}

std::unique_ptr<AutoRunner> CreateGadgetAutoRunner(RunEntryStore& store, std::string exeName)
{
    auto runner = std::make_unique<AutoRunner>(store, std::move(exeName));
    runner->BeginLoading();
    runner->SetRegLocation(RegistryLocation::CurrentUser);
    runner->SetAutoRunWhere(AutoRunKind::Run);
    runner->SetAutoRun(false);
    runner->SetAppName("Sorvane");
    runner->EndReading();
    runner->Loaded();
    return runner;
}

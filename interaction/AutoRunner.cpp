#include "interaction/AutoRunner.h"

#include <utility>

std::string RunKeyPathFor(TAutoRunWhere where)
{
    const char* leaf = "Run";
    switch (where) {
    case TAutoRunWhere::Run: leaf = "Run"; break;
    case TAutoRunWhere::RunOnce: leaf = "RunOnce"; break;
    case TAutoRunWhere::RunServices: leaf = "RunServices"; break;
    case TAutoRunWhere::RunServicesOnce: leaf = "RunServicesOnce"; break;
    }
    return std::string(RunKeyParent) + leaf;
}

TAutoRunner::TAutoRunner(TRunEntryStore& store, std::string exeName, bool designing)
    : Store(store), ExeName(std::move(exeName))
{
    State.Designing = designing;
    // A freshly placed component gets a sample name; at run time the stored name arrives later.
    if (!IsRunning())
        SetAppName("MyApplication");
    FRunKeyPath = RunKeyPathFor(TAutoRunWhere::Run);
}

void TAutoRunner::BeginLoading()
{
    State.Loading = true;
    State.Reading = true;
}

void TAutoRunner::EndReading() { State.Reading = false; }

void TAutoRunner::Loaded()
{
    State.Reading = false;
    State.Loading = false;
}

bool TAutoRunner::IsRunning() const { return !State.Designing && !State.Reading && !State.Loading; }

void TAutoRunner::NormaliseRunWhere()
{
    // Service start entries exist only machine-wide.
    if (FRegLocation == TRegLocation::CurrentUser &&
        (FAutoRunWhere == TAutoRunWhere::RunServices || FAutoRunWhere == TAutoRunWhere::RunServicesOnce))
        FAutoRunWhere = TAutoRunWhere::Run;
}

void TAutoRunner::ApplyRegistration(TRegLocation location, const std::string& name)
{
    if (!IsRunning())
        return;
    // Every failure stays inside: a start entry that cannot be kept must not disturb the program.
    try {
        for (TRegLocation root : {TRegLocation::CurrentUser, TRegLocation::LocalMachine}) {
            try {
                Store.DeleteValue(root, FRunKeyPath, FAppName);
            } catch (...) {
            }
        }
        if (FAutoRun)
            Store.WriteString(location, FRunKeyPath, name, ExeName);
    } catch (...) {
    }
}

void TAutoRunner::SetRegLocation(TRegLocation value)
{
    if (value == FRegLocation)
        return;
    ApplyRegistration(value, FAppName);
    FRegLocation = value;
    NormaliseRunWhere();
}

void TAutoRunner::SetAutoRunWhere(TAutoRunWhere value)
{
    if (value == FAutoRunWhere)
        return;
    FAutoRunWhere = value;
    NormaliseRunWhere();
    // An entry already kept stays under the old key path.
    FRunKeyPath = RunKeyPathFor(FAutoRunWhere);
}

void TAutoRunner::SetAutoRun(bool value)
{
    if (!IsRunning() || value == FAutoRun)
        return;
    FAutoRun = value;
    NormaliseRunWhere();
    ApplyRegistration(FRegLocation, FAppName);
}

std::string TAutoRunner::ProbeLocation(TRegLocation location)
{
    try {
        return Store.ReadString(location, FRunKeyPath, FAppName);
    } catch (...) {
        return {};
    }
}

void TAutoRunner::SetAppName(const std::string& value)
{
    if (State.Loading) {
        FAppName = value;
        // Whether the entry is already kept, and where, decides the starting AutoRun; the path it
        // names is not compared, so an entry for a moved program file still counts.
        std::string found = ProbeLocation(TRegLocation::CurrentUser);
        if (!found.empty()) {
            FRegLocation = TRegLocation::CurrentUser;
        } else {
            found = ProbeLocation(TRegLocation::LocalMachine);
            if (!found.empty())
                FRegLocation = TRegLocation::LocalMachine;
        }
        FAutoRun = !found.empty();
        return;
    }
    if (IsRunning())
        return;
    if (value != FAppName && !value.empty())
        FAppName = value;
}

std::unique_ptr<TAutoRunner> CreateAutoRunner1(TRunEntryStore& store, std::string exeName)
{
    auto runner = std::make_unique<TAutoRunner>(store, std::move(exeName));
    runner->BeginLoading();
    runner->SetRegLocation(TRegLocation::CurrentUser);
    runner->SetAutoRunWhere(TAutoRunWhere::Run);
    runner->SetAutoRun(false);
    runner->SetAppName("Sorvane");
    runner->EndReading();
    runner->Loaded();
    return runner;
}

#include "interaction/AutoRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string Exe = "/opt/sorvane/bin/sorvane";
const std::string RunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr auto CU = RegistryLocation::CurrentUser;
constexpr auto LM = RegistryLocation::LocalMachine;

// An in-memory store of either kind. With the autostart folders' rule (the default) the user's
// entry of a name stands in for the machine-wide one, and may hide it; with the registry's rule the
// two locations are independent and the program may change both. It keeps a log of every call,
// so tests can say what was touched and in which order. Only the Run key exists unless a test
// adds more.
class FakeStore : public RunEntryStore {
public:
    using Key = std::tuple<RegistryLocation, std::string, std::string>;
    static constexpr const char* Hiding = "(hiding)";

    explicit FakeStore(MachineWideEntries rule = MachineWideEntries::HiddenForTheUser) : rule(rule) {}
    const MachineWideEntries rule;
    MachineWideEntries MachineWide() const override { return rule; }

    std::map<Key, std::string> values; // a hiding entry holds the text Hiding
    std::set<std::pair<RegistryLocation, std::string>> keys{{CU, RunKey}, {LM, RunKey}};
    std::set<RegistryLocation> readOnly;
    std::set<Key> unreadable; // a value of the wrong type
    std::vector<std::string> log;

    std::string& At(RegistryLocation l, const std::string& name = "Sorvane") { return values[{l, RunKey, name}]; }
    bool Has(RegistryLocation l, const std::string& name = "Sorvane") const
    {
        return values.count({l, RunKey, name}) != 0;
    }
    // Whether a call wrote, deleted or hid anything in the machine-wide location.
    bool ChangedMachineWide() const
    {
        for (const auto& line : log)
            if (line.rfind("read", 0) != 0 && line.find(" LM ") != std::string::npos)
                return true;
        return false;
    }

    std::string ReadString(RegistryLocation l, const std::string& key, const std::string& name) override
    {
        log.push_back(Describe("read", l, key, name));
        if (!keys.count({l, key}))
            return {};
        if (unreadable.count({l, key, name}))
            throw std::runtime_error("not a string value");
        if (rule == MachineWideEntries::HiddenForTheUser && l == LM && values.count({CU, key, name}))
            return {}; // the user's entry stands in for it
        const auto it = values.find({l, key, name});
        return it == values.end() || it->second == Hiding ? std::string{} : it->second;
    }
    void WriteString(RegistryLocation l, const std::string& key, const std::string& name,
                     const std::string& text) override
    {
        log.push_back(Describe("write", l, key, name) + "=" + text);
        if (!keys.count({l, key}) || readOnly.count(l))
            throw std::runtime_error("cannot write");
        values[{l, key, name}] = text;
    }
    bool DeleteValue(RegistryLocation l, const std::string& key, const std::string& name) override
    {
        log.push_back(Describe("delete", l, key, name));
        if (readOnly.count(l))
            throw std::runtime_error("access denied");
        return values.erase({l, key, name}) != 0;
    }
    void HideValue(const std::string& key, const std::string& name, const std::string& text) override
    {
        log.push_back(Describe("hide", CU, key, name) + "=" + text);
        if (rule != MachineWideEntries::HiddenForTheUser)
            throw std::runtime_error("no entry hides another here");
        if (!keys.count({CU, key}) || readOnly.count(CU))
            throw std::runtime_error("cannot write");
        values[{CU, key, name}] = Hiding;
    }

private:
    static std::string Describe(const char* op, RegistryLocation l, const std::string& key, const std::string& name)
    {
        const std::string leaf = key.substr(key.rfind('\\') + 1);
        return std::string(op) + (l == CU ? " CU " : " LM ") + leaf + " " + name;
    }
};

const std::string Hidden = FakeStore::Hiding;

// One program start: load the component against what the store holds, then apply the setting.
struct StartCase {
    const char* name;
    std::map<RegistryLocation, std::string> before; // the "Sorvane" values present
    bool unreadableUnderCU;
    bool setting;
    RegistryLocation loadedLocation;
    bool loadedAutoRun;
    std::map<RegistryLocation, std::string> after;
    bool storeTouchedAfterLoad;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Loads the component against what the store holds, applies the setting and checks both steps;
// the store stays as the start left it, for the caller's own checks.
void CheckStart(const StartCase& c, FakeStore& store)
{
    for (const auto& [location, text] : c.before)
        store.At(location) = text;
    if (c.unreadableUnderCU)
        store.unreadable.insert({CU, RunKey, "Sorvane"});

    auto runner = CreateGadgetAutoRunner(store, Exe);
    ASSERT_TRUE(runner->IsRunning());
    EXPECT_EQ(runner->AppName(), "Sorvane");
    EXPECT_EQ(runner->RegLocation(), c.loadedLocation);
    EXPECT_EQ(runner->AutoRun(), c.loadedAutoRun);
    for (const auto& line : store.log)
        EXPECT_EQ(line.rfind("read", 0), 0u) << "loading only probes: " << line;

    const std::size_t loadCalls = store.log.size();
    runner->SetAutoRun(c.setting);
    EXPECT_EQ(runner->AutoRun(), c.setting);
    EXPECT_EQ(store.log.size() > loadCalls, c.storeTouchedAfterLoad);
    EXPECT_TRUE(runner->LastError().empty()) << runner->LastError();

    std::map<RegistryLocation, std::string> after;
    for (const auto& [key, text] : store.values)
        after[std::get<0>(key)] = text;
    EXPECT_EQ(after, c.after);
}

// Where the machine-wide entry is the system's.
class ProgramStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, BringsTheEntryInLineWithTheSetting)
{
    FakeStore store;
    CheckStart(GetParam(), store);
    EXPECT_FALSE(store.ChangedMachineWide());
}

INSTANTIATE_TEST_SUITE_P(
    AutoRunner, ProgramStart,
    testing::Values(
        StartCase{"firstStartOff", {}, false, false, CU, false, {}, false},
        StartCase{"valueGoneWhileOnIsWrittenAgain", {}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"settingsLostWhileValueExists", {{CU, Exe}}, false, false, CU, true, {}, true},
        StartCase{"otherPathCountsAndIsKept", {{CU, "/old/place/sorvane"}}, false, true, CU, true,
                  {{CU, "/old/place/sorvane"}}, false},
        StartCase{"machineWideOnlyOnWritesNothing", {{LM, Exe}}, false, true, LM, true, {{LM, Exe}}, false},
        StartCase{"machineWideOnlyOffIsHiddenForTheUser", {{LM, Exe}}, false, false, LM, true,
                  {{CU, Hidden}, {LM, Exe}}, true},
        StartCase{"userValueWinsOverMachineWide", {{CU, Exe}, {LM, "/x"}}, false, true, CU, true,
                  {{CU, Exe}, {LM, "/x"}}, false},
        StartCase{"userValueOffStillHidesTheMachineWide", {{CU, Exe}, {LM, "/x"}}, false, false, CU, true,
                  {{CU, Hidden}, {LM, "/x"}}, true},
        StartCase{"hiddenMachineWideCountsAsOff", {{CU, Hidden}, {LM, Exe}}, false, false, CU, false,
                  {{CU, Hidden}, {LM, Exe}}, false},
        StartCase{"hiddenMachineWideOnWritesTheUsersEntry", {{CU, Hidden}, {LM, Exe}}, false, true, CU, false,
                  {{CU, Exe}, {LM, Exe}}, true},
        StartCase{"emptyTextCountsAsAbsent", {{CU, ""}}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"unreadableCountsAsAbsent", {{CU, "?"}}, true, true, CU, false, {{CU, Exe}}, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Where the program may keep its entry in either location, as in the registry.
class ProgramStartKeepingBoth : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStartKeepingBoth, BringsTheEntryInLineWithTheSetting)
{
    FakeStore store(MachineWideEntries::KeptByTheProgram);
    CheckStart(GetParam(), store);
    for (const auto& line : store.log)
        EXPECT_EQ(line.rfind("hide", 0), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    AutoRunner, ProgramStartKeepingBoth,
    testing::Values(
        StartCase{"firstStartOff", {}, false, false, CU, false, {}, false},
        StartCase{"valueGoneWhileOnIsWrittenAgain", {}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"settingsLostWhileValueExists", {{CU, Exe}}, false, false, CU, true, {}, true},
        StartCase{"otherPathCountsAndIsKept", {{CU, "/old/place/sorvane"}}, false, true, CU, true,
                  {{CU, "/old/place/sorvane"}}, false},
        StartCase{"machineWideOnlyOnIsKeptThere", {{LM, Exe}}, false, true, LM, true, {{LM, Exe}}, false},
        StartCase{"machineWideOnlyOffIsDeleted", {{LM, Exe}}, false, false, LM, true, {}, true},
        StartCase{"userValueWinsAndBothStayWhileOn", {{CU, Exe}, {LM, "/x"}}, false, true, CU, true,
                  {{CU, Exe}, {LM, "/x"}}, false},
        StartCase{"offDeletesFromBoth", {{CU, Exe}, {LM, "/x"}}, false, false, CU, true, {}, true},
        StartCase{"emptyTextCountsAsAbsent", {{CU, ""}}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"unreadableUserValueLeavesTheMachineWideOneToDecide", {{CU, "?"}, {LM, Exe}}, true, false,
                  LM, true, {}, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(AutoRunner, KeepingBothEveryChangeDeletesFromBothThenWritesWhereTheEntryIsKept)
{
    FakeStore store(MachineWideEntries::KeptByTheProgram);
    auto runner = CreateGadgetAutoRunner(store, "\"C:\\Program Files\\Sorvane\\sorvane.exe\"");
    store.At(LM) = "C:\\old\\sorvane.exe"; // put there while the program runs
    store.log.clear();

    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane",
                                                   "write CU Run Sorvane=\"C:\\Program Files\\Sorvane\\sorvane.exe\""}));
    EXPECT_FALSE(store.Has(LM));

    store.log.clear();
    runner->SetAutoRun(false);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane"}));
    EXPECT_TRUE(store.values.empty());

    // An entry found machine-wide is kept there, and moves with the location while it is on.
    store.At(LM) = "C:\\sorvane.exe";
    auto second = CreateGadgetAutoRunner(store, "C:\\sorvane.exe");
    ASSERT_EQ(second->RegLocation(), LM);
    second->SetAutoRun(false);
    second->SetAutoRun(true);
    EXPECT_EQ(store.At(LM), "C:\\sorvane.exe");
    EXPECT_FALSE(store.Has(CU));
    store.log.clear();
    second->SetRegLocation(CU);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane",
                                                   "write CU Run Sorvane=C:\\sorvane.exe"}));
    EXPECT_EQ(second->RegLocation(), CU);
    EXPECT_FALSE(store.Has(LM));
}

TEST(AutoRunner, KeepingBothARefusedWriteIsToldAndARefusedDeleteIsNot)
{
    FakeStore store(MachineWideEntries::KeptByTheProgram);
    store.At(LM) = "/x";
    store.readOnly = {LM};
    auto runner = CreateGadgetAutoRunner(store, Exe);
    ASSERT_EQ(runner->RegLocation(), LM);

    // Off where the machine-wide entry cannot be removed: nothing to tell, the entry stays.
    runner->SetAutoRun(false);
    EXPECT_EQ(runner->LastError(), "");
    EXPECT_EQ(store.At(LM), "/x");

    // On where it is kept but cannot be written: the reason is kept for whoever asked.
    runner->SetAutoRun(true);
    EXPECT_EQ(runner->LastError(), "cannot write");
    EXPECT_TRUE(runner->AutoRun());
    EXPECT_FALSE(store.Has(CU));

    // Moved to the user's location, it is written there in spite of the refused delete.
    runner->SetRegLocation(CU);
    EXPECT_EQ(runner->LastError(), "");
    EXPECT_EQ(store.At(CU), Exe);
    EXPECT_EQ(store.At(LM), "/x");

    // No Run key at all: nothing is created in either location.
    FakeStore bare(MachineWideEntries::KeptByTheProgram);
    bare.keys.clear();
    auto third = CreateGadgetAutoRunner(bare, Exe);
    third->SetAutoRun(true);
    EXPECT_NE(third->LastError(), "");
    EXPECT_TRUE(bare.values.empty());
}

TEST(AutoRunner, KeepingBothTheServiceKeysAreUsedMachineWide)
{
    FakeStore store(MachineWideEntries::KeptByTheProgram);
    const std::string services = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices";
    store.keys.insert({LM, services});
    auto runner = CreateGadgetAutoRunner(store, Exe);
    runner->SetRegLocation(LM);
    runner->SetAutoRunWhere(AutoRunKind::RunServices);
    ASSERT_EQ(runner->RunKeyPath(), services);
    store.log.clear();
    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU RunServices Sorvane", "delete LM RunServices Sorvane",
                                                   "write LM RunServices Sorvane=" + Exe}));
    EXPECT_EQ(runner->LastError(), "");
}

TEST(AutoRunner, OnWritesTheBarePathForTheUserAndOffHidesAMachineWideEntry)
{
    FakeStore store;
    auto runner = CreateGadgetAutoRunner(store, "/home/a b/sorvane");
    store.log.clear();

    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"write CU Run Sorvane=/home/a b/sorvane"}));

    store.log.clear();
    runner->SetAutoRun(false);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "read LM Run Sorvane"}));
    EXPECT_TRUE(store.values.empty());

    store.At(LM) = "/usr/bin/sorvane"; // installed for everyone while the program runs
    runner->SetAutoRun(true);
    EXPECT_EQ(store.At(CU), "/home/a b/sorvane");
    store.log.clear();
    runner->SetAutoRun(false);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "read LM Run Sorvane",
                                                   "hide CU Run Sorvane=/home/a b/sorvane"}));
    EXPECT_EQ(store.At(CU), Hidden);
    EXPECT_EQ(store.At(LM), "/usr/bin/sorvane");
}

TEST(AutoRunner, SettingAutoRunToItsCurrentValueTouchesNothing)
{
    for (bool present : {false, true}) {
        FakeStore store;
        if (present)
            store.At(CU) = Exe;
        auto runner = CreateGadgetAutoRunner(store, Exe);
        store.log.clear();
        runner->SetAutoRun(present);
        EXPECT_TRUE(store.log.empty()) << "present=" << present;
    }
}

TEST(AutoRunner, FailuresStaySilentAndTheFlagStillFollowsTheSetting)
{
    FakeStore store;
    store.At(LM) = Exe;
    store.readOnly = {CU, LM}; // no autostart folder of the user's can be written
    auto runner = CreateGadgetAutoRunner(store, Exe);
    ASSERT_EQ(runner->RegLocation(), LM);

    EXPECT_NO_THROW(runner->SetAutoRun(false));
    EXPECT_FALSE(runner->AutoRun());
    EXPECT_FALSE(store.Has(CU));
    EXPECT_EQ(store.At(LM), Exe);
    EXPECT_NO_THROW(runner->SetAutoRun(true));
    EXPECT_TRUE(runner->AutoRun());

    // A refused delete must not stop the machine-wide entry from being hidden.
    struct RefusingDelete : FakeStore {
        bool DeleteValue(RegistryLocation, const std::string&, const std::string&) override
        {
            throw std::runtime_error("access denied");
        }
    } refusing;
    refusing.At(LM) = Exe;
    auto second = CreateGadgetAutoRunner(refusing, Exe);
    EXPECT_NO_THROW(second->SetAutoRun(false));
    EXPECT_EQ(refusing.At(CU), Hidden);

    store.readOnly.clear();
    store.keys.clear(); // no Run key at all: nothing is created
    store.values.clear();
    EXPECT_NO_THROW(runner->SetAutoRun(false));
    EXPECT_NO_THROW(runner->SetAutoRun(true));
    EXPECT_TRUE(store.values.empty());
    EXPECT_FALSE(store.ChangedMachineWide());
}

TEST(AutoRunner, SettingTheLocationMovesNoEntry)
{
    FakeStore store;
    store.At(CU) = Exe;
    auto runner = CreateGadgetAutoRunner(store, Exe);
    store.log.clear();
    runner->SetRegLocation(LM);
    EXPECT_EQ(runner->RegLocation(), LM);
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(store.At(CU), Exe);

    // Turning it off and on again keeps to the user's own entry.
    runner->SetAutoRun(false);
    runner->SetAutoRun(true);
    EXPECT_EQ(store.At(CU), Exe);
    EXPECT_FALSE(store.Has(LM));
    EXPECT_FALSE(store.ChangedMachineWide());
}

TEST(AutoRunner, ServiceKeysExistOnlyMachineWideAndChangingTheKeyWritesNothing)
{
    FakeStore store;
    auto runner = CreateGadgetAutoRunner(store, Exe);
    store.log.clear();

    runner->SetAutoRunWhere(AutoRunKind::RunServices);
    EXPECT_EQ(runner->AutoRunWhere(), AutoRunKind::Run);
    EXPECT_EQ(runner->RunKeyPath(), RunKey);

    runner->SetAutoRunWhere(AutoRunKind::RunOnce);
    EXPECT_EQ(runner->RunKeyPath(), RunKey + "Once");

    runner->SetRegLocation(LM);
    runner->SetAutoRunWhere(AutoRunKind::RunServicesOnce);
    EXPECT_EQ(runner->AutoRunWhere(), AutoRunKind::RunServicesOnce);
    EXPECT_EQ(runner->RunKeyPath(), "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce");

    // Moving back to the user's location drops the service key kind at once.
    runner->SetRegLocation(CU);
    EXPECT_EQ(runner->AutoRunWhere(), AutoRunKind::Run);
    EXPECT_EQ(runner->RunKeyPath(), "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce")
        << "the key path follows only AutoRunWhere's own setter";

    EXPECT_TRUE(store.log.empty());
}

TEST(AutoRunner, OnlyARunningInstanceWritesOrRenames)
{
    FakeStore store;
    AutoRunner designed(store, Exe, /*designing=*/true);
    EXPECT_FALSE(designed.IsRunning());
    EXPECT_EQ(designed.AppName(), "MyApplication");
    EXPECT_EQ(designed.RunKeyPath(), RunKey);
    designed.SetAutoRun(true);
    designed.SetRegLocation(LM);
    designed.SetAppName("");
    EXPECT_FALSE(designed.AutoRun());
    EXPECT_EQ(designed.AppName(), "MyApplication");
    designed.SetAppName("Other");
    EXPECT_EQ(designed.AppName(), "Other");
    EXPECT_TRUE(store.log.empty());

    AutoRunner loading(store, Exe);
    EXPECT_TRUE(loading.IsRunning());
    EXPECT_EQ(loading.AppName(), "");
    loading.BeginLoading();
    EXPECT_FALSE(loading.IsRunning());
    loading.SetAutoRun(true); // a stored AutoRun is never applied
    EXPECT_FALSE(loading.AutoRun());
    EXPECT_TRUE(store.log.empty());
    loading.EndReading();
    EXPECT_FALSE(loading.IsRunning());
    loading.Loaded();
    EXPECT_TRUE(loading.IsRunning());

    auto running = CreateGadgetAutoRunner(store, Exe);
    running->SetAppName("Renamed");
    EXPECT_EQ(running->AppName(), "Sorvane");
}

} // namespace

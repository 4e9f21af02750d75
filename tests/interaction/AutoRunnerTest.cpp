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

// An in-memory store that keeps a log of every call, so tests can say what was touched and in
// which order. Only the Run key exists unless a test adds more.
class FakeStore : public RunEntryStore {
public:
    using Key = std::tuple<RegistryLocation, std::string, std::string>;

    std::map<Key, std::string> values;
    std::set<std::pair<RegistryLocation, std::string>> keys{{CU, RunKey}, {LM, RunKey}};
    std::set<RegistryLocation> readOnly;
    std::set<Key> unreadable; // a value of the wrong type
    std::vector<std::string> log;

    std::string& At(RegistryLocation l, const std::string& name = "Sorvane") { return values[{l, RunKey, name}]; }
    bool Has(RegistryLocation l, const std::string& name = "Sorvane") const
    {
        return values.count({l, RunKey, name}) != 0;
    }

    std::string ReadString(RegistryLocation l, const std::string& key, const std::string& name) override
    {
        log.push_back(Describe("read", l, key, name));
        if (!keys.count({l, key}))
            return {};
        if (unreadable.count({l, key, name}))
            throw std::runtime_error("not a string value");
        const auto it = values.find({l, key, name});
        return it == values.end() ? std::string{} : it->second;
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

private:
    static std::string Describe(const char* op, RegistryLocation l, const std::string& key, const std::string& name)
    {
        const std::string leaf = key.substr(key.rfind('\\') + 1);
        return std::string(op) + (l == CU ? " CU " : " LM ") + leaf + " " + name;
    }
};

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

class ProgramStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, BringsTheEntryInLineWithTheSetting)
{
    const StartCase& c = GetParam();
    FakeStore store;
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

    std::map<RegistryLocation, std::string> after;
    for (const auto& [key, text] : store.values)
        after[std::get<0>(key)] = text;
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    AutoRunner, ProgramStart,
    testing::Values(
        StartCase{"firstStartOff", {}, false, false, CU, false, {}, false},
        StartCase{"valueGoneWhileOnIsWrittenAgain", {}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"settingsLostWhileValueExists", {{CU, Exe}}, false, false, CU, true, {}, true},
        StartCase{"otherPathCountsAndIsKept", {{CU, "/old/place/sorvane"}}, false, true, CU, true,
                  {{CU, "/old/place/sorvane"}}, false},
        StartCase{"machineWideOnlyOn", {{LM, Exe}}, false, true, LM, true, {{LM, Exe}}, false},
        StartCase{"machineWideOnlyOffDeletesThere", {{LM, Exe}}, false, false, LM, true, {}, true},
        StartCase{"userValueWinsOverMachineWide", {{CU, Exe}, {LM, "/x"}}, false, true, CU, true,
                  {{CU, Exe}, {LM, "/x"}}, false},
        StartCase{"emptyTextCountsAsAbsent", {{CU, ""}}, false, true, CU, false, {{CU, Exe}}, true},
        StartCase{"unreadableCountsAsAbsent", {{CU, "?"}}, true, true, CU, false, {{CU, Exe}}, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(AutoRunner, TurningOnDeletesBothLocationsThenWritesTheBarePathForTheUser)
{
    FakeStore store;
    auto runner = CreateGadgetAutoRunner(store, "/home/a b/sorvane");
    store.At(LM) = "/elsewhere/sorvane"; // appeared after the probe
    store.log.clear();

    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane",
                                                   "write CU Run Sorvane=/home/a b/sorvane"}));
    EXPECT_FALSE(store.Has(LM));

    store.log.clear();
    runner->SetAutoRun(false);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane"}));
    EXPECT_TRUE(store.values.empty());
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
    store.readOnly.insert(LM); // machine-wide entry the user may not change
    auto runner = CreateGadgetAutoRunner(store, Exe);
    ASSERT_EQ(runner->RegLocation(), LM);

    EXPECT_NO_THROW(runner->SetAutoRun(false));
    EXPECT_FALSE(runner->AutoRun());
    EXPECT_EQ(store.At(LM), Exe);

    // A refused delete under one location must not stop the write under the other.
    store.readOnly = {LM};
    store.values.clear();
    runner->SetRegLocation(CU);
    EXPECT_NO_THROW(runner->SetAutoRun(true));
    EXPECT_EQ(store.At(CU), Exe);

    store.keys.clear(); // no Run key at all: nothing is created
    store.values.clear();
    EXPECT_NO_THROW(runner->SetAutoRun(false));
    EXPECT_NO_THROW(runner->SetAutoRun(true));
    EXPECT_TRUE(store.values.empty());
}

TEST(AutoRunner, ChangingLocationAtRunTimeMovesAnActiveEntry)
{
    FakeStore store;
    store.At(CU) = Exe;
    auto runner = CreateGadgetAutoRunner(store, Exe);
    runner->SetRegLocation(LM);
    EXPECT_EQ(runner->RegLocation(), LM);
    EXPECT_FALSE(store.Has(CU));
    EXPECT_EQ(store.At(LM), Exe);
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

    for (const auto& line : store.log)
        EXPECT_EQ(line.rfind("delete", 0), 0u) << "only deletes while off: " << line;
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

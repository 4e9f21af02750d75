#pragma once
// The start-entry store the auto-run component's tests drive: in memory, with either rule for the
// machine-wide entries, and a log of every call. Also one program start as a table row.
#include "interaction/AutoRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace autorun_testing {

inline const std::string Exe = "/opt/sorvane/bin/sorvane";
inline const std::string RunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr auto CU = RegistryLocation::CurrentUser;
inline constexpr auto LM = RegistryLocation::LocalMachine;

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

inline const std::string Hidden = FakeStore::Hiding;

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

inline void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Loads the component against what the store holds, applies the setting and checks both steps;
// the store stays as the start left it, for the caller's own checks.
inline void CheckStart(const StartCase& c, FakeStore& store)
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

} // namespace autorun_testing

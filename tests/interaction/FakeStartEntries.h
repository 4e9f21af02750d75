#pragma once
// The start entries Auto Run's tests drive: in memory, for a platform that can hide the
// system-wide entry for this user or one that cannot, with a log of every call. Also one program
// start as a table row.
#include "interaction/AutoRun.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace autorun_testing {

inline const std::string Exe = "/opt/sorvane/bin/sorvane";
inline constexpr auto User = EntryPlace::ThisUser;
inline constexpr auto System = EntryPlace::SystemWide;

// With hiding (the autostart folders' way, the default) this user's entry stands in for the
// system-wide one, and may hide it; without (Windows' way) the two places are independent
// and the program may change both. Every call is logged, so tests can say what was touched and in
// which order.
class FakeEntries : public StartEntries {
public:
    static constexpr const char* Hiding = "(hiding)";

    explicit FakeEntries(bool canHide = true) : CanHide(canHide) {}
    const bool CanHide;
    bool CanHideSystemWide() const override { return CanHide; }

    std::map<EntryPlace, std::string> Values;  // a hiding entry holds the text Hiding
    std::set<EntryPlace> Missing;              // places that do not exist, as a missing key
    std::set<EntryPlace> ReadOnly;
    std::set<EntryPlace> Unreadable;  // an entry of the wrong type
    std::vector<std::string> Log;

    std::string& At(EntryPlace place) { return Values[place]; }
    bool Has(EntryPlace place) const { return Values.count(place) != 0; }
    // Whether a call wrote, removed or hid anything in the system-wide place.
    bool ChangedSystemWide() const
    {
        for (const auto& line : Log)
            if (line.rfind("read", 0) != 0 && line.find(" system") != std::string::npos) return true;
        return false;
    }

    std::string Program(EntryPlace place) override
    {
        Log.push_back(Describe("read", place));
        if (Missing.count(place)) return {};
        if (Unreadable.count(place)) throw std::runtime_error("not a string value");
        if (CanHide && place == System && Values.count(User)) return {};  // this user's entry stands in for it
        const auto it = Values.find(place);
        return it == Values.end() || it->second == Hiding ? std::string{} : it->second;
    }
    void Write(EntryPlace place, const std::string& program) override
    {
        Log.push_back(Describe("write", place) + "=" + program);
        if (Missing.count(place) || ReadOnly.count(place)) throw std::runtime_error("cannot write");
        Values[place] = program;
    }
    bool Remove(EntryPlace place) override
    {
        Log.push_back(Describe("remove", place));
        if (ReadOnly.count(place)) throw std::runtime_error("access denied");
        return Values.erase(place) != 0;
    }
    void HideSystemWide(const std::string& program) override
    {
        Log.push_back(Describe("hide", User) + "=" + program);
        if (!CanHide) throw std::runtime_error("no entry hides another here");
        if (Missing.count(User) || ReadOnly.count(User)) throw std::runtime_error("cannot write");
        Values[User] = Hiding;
    }

private:
    static std::string Describe(const char* op, EntryPlace place)
    {
        return std::string(op) + (place == User ? " user" : " system");
    }
};

inline const std::string Hidden = FakeEntries::Hiding;

// One program start: what the entries hold, the saved setting, what the start finds and what the
// entries hold afterwards.
struct StartCase {
    const char* Name;
    std::map<EntryPlace, std::string> Before;
    bool UnreadableForTheUser;
    bool Setting;
    EntryPlace FoundIn;
    bool FoundOn;
    std::map<EntryPlace, std::string> After;
    bool ChangedAfterTheProbe;
};

inline void PrintTo(const StartCase& c, std::ostream* os) { *os << c.Name; }

inline void Turn(AutoRun& autoRun, bool on)
{
    if (on)
        autoRun.Enable();
    else
        autoRun.Disable();
}

// Probes what the entries hold, applies the setting and checks both steps; the entries stay as
// the start left them, for the caller's own checks.
inline void CheckStart(const StartCase& c, FakeEntries& entries)
{
    entries.Values = c.Before;
    if (c.UnreadableForTheUser) entries.Unreadable.insert(User);

    AutoRun autoRun(entries, Exe);
    EXPECT_EQ(autoRun.Place(), c.FoundIn);
    EXPECT_EQ(autoRun.IsOn(), c.FoundOn);
    for (const auto& line : entries.Log) EXPECT_EQ(line.rfind("read", 0), 0u) << "the start only probes: " << line;

    const std::size_t probeCalls = entries.Log.size();
    Turn(autoRun, c.Setting);
    EXPECT_EQ(autoRun.IsOn(), c.Setting);
    EXPECT_EQ(entries.Log.size() > probeCalls, c.ChangedAfterTheProbe);
    EXPECT_TRUE(autoRun.LastError().empty()) << autoRun.LastError();
    EXPECT_EQ(entries.Values, c.After);
}

}  // namespace autorun_testing

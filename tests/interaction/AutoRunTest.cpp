/*
 * Checks how AutoRun switches a program's start entry on and off when it may write only the user's
 * own place and must hide a system-wide entry instead of removing it. A table covers the program's
 * start with various stored entries and settings, and the single tests then drive Enable and
 * Disable directly. The fake entries hold both the stored values and a log of calls, so outcome
 * and order of steps can be compared; the log is cleared before a step whose own calls matter.
 */
#include "interaction/AutoRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStartEntries.h"

// Where the system-wide entry is the system's and can be hidden for this user, as with the
// autostart folders: only this user's own entry is written or removed.
namespace {

using namespace autorun_testing;

class ProgramStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, BringsTheEntryInLineWithTheSetting)
{
    FakeEntries entries;
    CheckStart(GetParam(), entries);
    EXPECT_FALSE(entries.ChangedSystemWide());
}

// The last flag is true exactly in the rows whose entries differ before and after. With only
// {System, Exe} stored and the setting off, that entry stays and {User, Hidden} is added beside
// it; with the setting on, the same start changes nothing.
INSTANTIATE_TEST_SUITE_P(AutoRun, ProgramStart,
    testing::Values(StartCase{"firstStartOff", {}, false, false, User, false, {}, false},
        StartCase{"entryGoneWhileOnIsWrittenAgain", {}, false, true, User, false, {{User, Exe}}, true},
        StartCase{"settingsLostWhileEntryExists", {{User, Exe}}, false, false, User, true, {}, true},
        StartCase{"otherPathCountsAndIsKept", {{User, "/old/place/sorvane"}}, false, true, User, true,
            {{User, "/old/place/sorvane"}}, false},
        StartCase{"systemWideOnlyOnWritesNothing", {{System, Exe}}, false, true, System, true, {{System, Exe}}, false},
        StartCase{"systemWideOnlyOffIsHiddenForTheUser", {{System, Exe}}, false, false, System, true,
            {{User, Hidden}, {System, Exe}}, true},
        StartCase{"userEntryWinsOverSystemWide", {{User, Exe}, {System, "/x"}}, false, true, User, true,
            {{User, Exe}, {System, "/x"}}, false},
        StartCase{"userEntryOffStillHidesTheSystemWide", {{User, Exe}, {System, "/x"}}, false, false, User, true,
            {{User, Hidden}, {System, "/x"}}, true},
        StartCase{"hiddenSystemWideCountsAsOff", {{User, Hidden}, {System, Exe}}, false, false, User, false,
            {{User, Hidden}, {System, Exe}}, false},
        StartCase{"hiddenSystemWideOnWritesTheUsersEntry", {{User, Hidden}, {System, Exe}}, false, true, User, false,
            {{User, Exe}, {System, Exe}}, true},
        StartCase{"emptyTextCountsAsAbsent", {{User, ""}}, false, true, User, false, {{User, Exe}}, true},
        StartCase{"unreadableCountsAsAbsent", {{User, "?"}}, true, true, User, false, {{User, Exe}}, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

TEST(AutoRun, OnWritesTheBarePathForTheUserAndOffHidesASystemWideEntry)
{
    FakeEntries entries;
    AutoRun autoRun(entries, "/home/a b/sorvane");
    entries.Log.clear();

    autoRun.Enable();
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"write user=/home/a b/sorvane"}));

    entries.Log.clear();
    autoRun.Disable();
    // Nothing is stored system-wide yet, so the read finds no entry to hide and removing the
    // user's own is enough.
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"remove user", "read system"}));
    EXPECT_TRUE(entries.Values.empty());

    // Stored after the constructor ran, so Disable can learn of it only by reading the system-wide
    // place anew.
    entries.At(System) = "/usr/bin/sorvane";  // installed for everyone while the program runs
    autoRun.Enable();
    EXPECT_EQ(entries.At(User), "/home/a b/sorvane");
    entries.Log.clear();
    autoRun.Disable();
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"remove user", "read system", "hide user=/home/a b/sorvane"}));
    EXPECT_EQ(entries.At(User), Hidden);
    EXPECT_EQ(entries.At(System), "/usr/bin/sorvane");
}

TEST(AutoRun, TurningItToWhatItIsTouchesNothing)
{
    for (bool present : {false, true}) {
        FakeEntries entries;
        if (present) entries.At(User) = Exe;
        // The constructor takes its state from the stored entry, so Turn asks for what already
        // holds and not even a read is logged.
        AutoRun autoRun(entries, Exe);
        entries.Log.clear();
        Turn(autoRun, present);
        EXPECT_TRUE(entries.Log.empty()) << "present=" << present;
    }
}

TEST(AutoRun, FailuresStayInsideAndIsOnStillFollowsTheRequest)
{
    FakeEntries entries;
    entries.At(System) = Exe;
    entries.ReadOnly = {User, System};  // no autostart folder of the user's can be written
    AutoRun autoRun(entries, Exe);
    ASSERT_EQ(autoRun.Place(), System);

    // Neither the removal nor the hiding can succeed here, so IsOn gives the last request while
    // the system-wide entry still stands.
    EXPECT_NO_THROW(autoRun.Disable());
    EXPECT_FALSE(autoRun.IsOn());
    EXPECT_FALSE(entries.Has(User));
    EXPECT_EQ(entries.At(System), Exe);
    EXPECT_NO_THROW(autoRun.Enable());
    EXPECT_TRUE(autoRun.IsOn());

    // A refused removal must not stop the system-wide entry from being hidden.
    struct RefusingRemoval : FakeEntries {
        // The exception has to be caught around the removal alone, or the hiding after it would be
        // skipped.
        bool Remove(EntryPlace) override { throw std::runtime_error("access denied"); }
    } refusing;
    refusing.At(System) = Exe;
    AutoRun second(refusing, Exe);
    EXPECT_NO_THROW(second.Disable());
    EXPECT_EQ(refusing.At(User), Hidden);

    entries.ReadOnly.clear();
    entries.Missing = {User, System};  // no place at all: nothing is made
    entries.Values.clear();
    // autoRun was left on above, so Disable followed by Enable makes two real changes; Enable
    // first would ask for the present state and test nothing.
    EXPECT_NO_THROW(autoRun.Disable());
    EXPECT_NO_THROW(autoRun.Enable());
    EXPECT_TRUE(entries.Values.empty());
    EXPECT_FALSE(entries.ChangedSystemWide());
}

}  // namespace

// Where the system-wide entry cannot be hidden for this user but the program may keep its entry
// there, as on Windows: every change removes the entry from both places and writes it afresh
// where it is kept.
#include "interaction/AutoRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStartEntries.h"

namespace {

using namespace autorun_testing;

class ProgramStartKeepingBoth : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStartKeepingBoth, BringsTheEntryInLineWithTheSetting)
{
    FakeEntries entries(/*canHide=*/false);
    CheckStart(GetParam(), entries);
    for (const auto& line : entries.Log) EXPECT_EQ(line.rfind("hide", 0), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(AutoRun, ProgramStartKeepingBoth,
    testing::Values(StartCase{"firstStartOff", {}, false, false, User, false, {}, false},
        StartCase{"entryGoneWhileOnIsWrittenAgain", {}, false, true, User, false, {{User, Exe}}, true},
        StartCase{"settingsLostWhileEntryExists", {{User, Exe}}, false, false, User, true, {}, true},
        StartCase{"otherPathCountsAndIsKept", {{User, "/old/place/sorvane"}}, false, true, User, true,
            {{User, "/old/place/sorvane"}}, false},
        StartCase{"systemWideOnlyOnIsKeptThere", {{System, Exe}}, false, true, System, true, {{System, Exe}}, false},
        StartCase{"systemWideOnlyOffIsRemoved", {{System, Exe}}, false, false, System, true, {}, true},
        StartCase{"userEntryWinsAndBothStayWhileOn", {{User, Exe}, {System, "/x"}}, false, true, User, true,
            {{User, Exe}, {System, "/x"}}, false},
        StartCase{"offRemovesFromBoth", {{User, Exe}, {System, "/x"}}, false, false, User, true, {}, true},
        StartCase{"emptyTextCountsAsAbsent", {{User, ""}}, false, true, User, false, {{User, Exe}}, true},
        StartCase{"unreadableUserEntryLeavesTheSystemWideOneToDecide", {{User, "?"}, {System, Exe}}, true, false,
            System, true, {}, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Name); });

TEST(AutoRun, KeepingBothEveryChangeRemovesFromBothThenWritesWhereTheEntryIsKept)
{
    FakeEntries entries(/*canHide=*/false);
    const std::string program = "\"C:\\Program Files\\Sorvane\\sorvane.exe\"";
    AutoRun autoRun(entries, program);
    entries.At(System) = "C:\\old\\sorvane.exe";  // put there while the program runs
    entries.Log.clear();

    autoRun.Enable();
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"remove user", "remove system", "write user=" + program}));
    EXPECT_FALSE(entries.Has(System));

    entries.Log.clear();
    autoRun.Disable();
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"remove user", "remove system"}));
    EXPECT_TRUE(entries.Values.empty());

    // An entry found system-wide is kept there.
    entries.At(System) = "C:\\sorvane.exe";
    AutoRun second(entries, "C:\\sorvane.exe");
    ASSERT_EQ(second.Place(), System);
    second.Disable();
    entries.Log.clear();
    second.Enable();
    EXPECT_EQ(entries.Log, (std::vector<std::string>{"remove user", "remove system", "write system=C:\\sorvane.exe"}));
    EXPECT_EQ(entries.At(System), "C:\\sorvane.exe");
    EXPECT_FALSE(entries.Has(User));
}

TEST(AutoRun, KeepingBothARefusedWriteIsToldAndARefusedRemovalIsNot)
{
    FakeEntries entries(/*canHide=*/false);
    entries.At(System) = "/x";
    entries.ReadOnly = {System};
    AutoRun autoRun(entries, Exe);
    ASSERT_EQ(autoRun.Place(), System);

    // Off where the system-wide entry cannot be removed: nothing to tell, the entry stays.
    autoRun.Disable();
    EXPECT_EQ(autoRun.LastError(), "");
    EXPECT_EQ(entries.At(System), "/x");

    // On where it is kept but cannot be written: the reason is kept for whoever asked.
    autoRun.Enable();
    EXPECT_EQ(autoRun.LastError(), "cannot write");
    EXPECT_TRUE(autoRun.IsOn());
    EXPECT_FALSE(entries.Has(User));

    // Kept in this user's place, it is written there in spite of the refused removal.
    entries.At(User) = Exe;
    AutoRun usersOwn(entries, Exe);
    ASSERT_EQ(usersOwn.Place(), User);
    usersOwn.Disable();
    EXPECT_EQ(usersOwn.LastError(), "");
    EXPECT_FALSE(entries.Has(User));
    usersOwn.Enable();
    EXPECT_EQ(usersOwn.LastError(), "");
    EXPECT_EQ(entries.At(User), Exe);
    EXPECT_EQ(entries.At(System), "/x");

    // No place at all: nothing is made in either.
    FakeEntries bare(/*canHide=*/false);
    bare.Missing = {User, System};
    AutoRun third(bare, Exe);
    third.Enable();
    EXPECT_NE(third.LastError(), "");
    EXPECT_TRUE(bare.Values.empty());
}

}  // namespace

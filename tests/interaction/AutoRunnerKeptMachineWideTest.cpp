// Where the program may keep its entry in either location, as in the registry: every change
// deletes the entry from both locations and writes it afresh where it is kept.
#include "interaction/AutoRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRunEntryStore.h"

namespace {

using namespace autorun_testing;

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
    const std::string program = "\"C:\\Program Files\\Sorvane\\sorvane.exe\"";
    auto runner = CreateGadgetAutoRunner(store, program);
    store.At(LM) = "C:\\old\\sorvane.exe"; // put there while the program runs
    store.log.clear();

    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "delete LM Run Sorvane",
                                                   "write CU Run Sorvane=" + program}));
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

} // namespace

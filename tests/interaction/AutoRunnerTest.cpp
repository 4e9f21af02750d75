/*
 * Checks how AutoRunner keeps a program's start entry in line with its setting when a machine-wide
 * entry may be read and hidden but not changed. A table covers the program's start, and the tests
 * after it switch a runner on and off, change its location and key kind, and take it through
 * designing and loading. The fake store records its calls in a log beside the values, so a test
 * can show both what was stored and that a step touched nothing. Most of the tests clear the log
 * once the runner is made, to leave out the calls made while creating it.
 */
#include "interaction/AutoRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRunEntryStore.h"

// Where the machine-wide entry is the system's, as with the autostart folders: only the user's
// own entry is written or deleted, and a machine-wide one is hidden for the user.
namespace {

using namespace autorun_testing;

class ProgramStart : public testing::TestWithParam<StartCase> {};

TEST_P(ProgramStart, BringsTheEntryInLineWithTheSetting)
{
    FakeStore store;
    CheckStart(GetParam(), store);
    EXPECT_FALSE(store.ChangedMachineWide());
}

// A hidden mark counts as off: with {CU, Hidden} beside {LM, Exe}, the setting off changes
// nothing, while the setting on replaces the mark with Exe and leaves the machine-wide entry
// alone. Empty or unreadable text counts as no entry, so with the setting on Exe is written over
// it.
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
TEST(AutoRunner, OnWritesTheBarePathForTheUserAndOffHidesAMachineWideEntry)
{
    FakeStore store;
    // The path holds a space on purpose: it must be stored just as given, with no quotes added.
    auto runner = CreateGadgetAutoRunner(store, "/home/a b/sorvane");
    store.log.clear();

    runner->SetAutoRun(true);
    EXPECT_EQ(store.log, (std::vector<std::string>{"write CU Run Sorvane=/home/a b/sorvane"}));

    store.log.clear();
    runner->SetAutoRun(false);
    // The delete comes first and the machine-wide location is read after it, to see whether an
    // entry there would still start the program. None does, so no hide call follows.
    EXPECT_EQ(store.log, (std::vector<std::string>{"delete CU Run Sorvane", "read LM Run Sorvane"}));
    EXPECT_TRUE(store.values.empty());

    store.At(LM) = "/usr/bin/sorvane"; // installed for everyone while the program runs
    runner->SetAutoRun(true);
    EXPECT_EQ(store.At(CU), "/home/a b/sorvane");
    store.log.clear();
    runner->SetAutoRun(false);
    // The hide call is given the program's path, yet the value then found in the user's location
    // is the Hidden mark, not that path.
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
        // Both states are tried: with no entry the runner begins off, with one it begins on, and
        // asking for that same state must not even read the store.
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

    // Both locations refuse writing, so the entry can be neither deleted nor hidden. AutoRun still
    // turns false, which shows that it follows the request and not what is stored.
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
            // Thrown from the first step of turning off, so it must be caught there for the hide
            // step to be reached at all.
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
    // The runner was left on above, so off and then on are two real changes, and each has to cope
    // with the absent key without throwing.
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
    // The runner is on at this point, as its entry was found at creation. Even so, the new
    // location is only remembered: nothing is deleted, written or read.
    runner->SetRegLocation(LM);
    EXPECT_EQ(runner->RegLocation(), LM);
    EXPECT_TRUE(store.log.empty());
    EXPECT_EQ(store.At(CU), Exe);

    // Turning it off and on again keeps to the user's own entry.
    runner->SetAutoRun(false);
    // RegLocation still gives the machine-wide location here, but it does not decide where the
    // entry is written in this mode.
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

    // With an empty store the runner begins at the user's location, where a service kind is
    // refused: the kind and the key path both stay as they were. RunOnce is accepted there.
    runner->SetAutoRunWhere(AutoRunKind::RunServices);
    EXPECT_EQ(runner->AutoRunWhere(), AutoRunKind::Run);
    EXPECT_EQ(runner->RunKeyPath(), RunKey);

    runner->SetAutoRunWhere(AutoRunKind::RunOnce);
    EXPECT_EQ(runner->RunKeyPath(), RunKey + "Once");

    // The location has to change first, since the service kind set next is accepted only
    // machine-wide.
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
    // Made directly and not through CreateGadgetAutoRunner, because the designing flag is passed
    // to the constructor. The instance then has a placeholder name and ignores SetAutoRun.
    AutoRunner designed(store, Exe, /*designing=*/true);
    EXPECT_FALSE(designed.IsRunning());
    EXPECT_EQ(designed.AppName(), "MyApplication");
    EXPECT_EQ(designed.RunKeyPath(), RunKey);
    designed.SetAutoRun(true);
    designed.SetRegLocation(LM);
    // An empty name is refused and the old one stays, while the non-empty one below is taken.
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
    // The end of reading is not enough: the instance counts as running again only after Loaded, so
    // the calls must come in this order.
    loading.EndReading();
    EXPECT_FALSE(loading.IsRunning());
    loading.Loaded();
    EXPECT_TRUE(loading.IsRunning());

    auto running = CreateGadgetAutoRunner(store, Exe);
    // A running instance keeps its name. That name is also the value name in the logged calls, as
    // in \"write CU Run Sorvane=\", so it ties the runner to its stored entry.
    running->SetAppName("Renamed");
    EXPECT_EQ(running->AppName(), "Sorvane");
}

} // namespace

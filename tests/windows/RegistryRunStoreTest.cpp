/*
 * Exercises RegistryRunStore on two throwaway keys under HKEY_CURRENT_USER that play the user's
 * and the machine's hive. Tests write through the store and check with RawValue, or plant data
 * with SetRaw and read it through the store, so a mistake in one direction cannot hide one in the
 * other. Several tests put the runner from CreateGadgetAutoRunner on top of the same store and
 * check which hive its entry ends up in. The last test reads the real hives.
 */
#include "windows/RegistryRunStore.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"
#include <sddl.h>

#include <string>

#include "interaction/AutoRunner.h"
#include "windows/WideText.h"
#include "windows/WindowsPorts.h"

namespace {

// Begins with a backslash, so it can be appended straight to a hive's path. Opening it relative to
// a key handle needs that first character removed.
const std::string RunPath = RunKeyPathFor(AutoRunKind::Run);

// Two keys of their own standing for the two hives, so the tests never touch the start entries
// of the machine they run on. Each has the Run key, as every Windows has; RunServices is missing.
class RegistryRunStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, and the counter does the
        // same for the tests within one run, so one test does not see another's values.
        base_ = L"Software\\SorvaneTests\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(counter_++);
        user_ = MakeKey(base_ + L"\\User");
        machine_ = MakeKey(base_ + L"\\Machine");
        ::RegCloseKey(MakeKey(base_ + L"\\User" + Widen(RunPath)));
        ::RegCloseKey(MakeKey(base_ + L"\\Machine" + Widen(RunPath)));
    }
    void TearDown() override
    {
        ::RegCloseKey(user_);
        ::RegCloseKey(machine_);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
    }

    // Creates the key together with any missing parents and returns an open handle that the caller
    // has to close. A failure marks the test as failed but lets it go on.
    static HKEY MakeKey(const std::wstring& path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // What the registry itself holds, read past the store.
    std::wstring RawValue(const wchar_t* hive, const std::string& keyPath, const wchar_t* name, DWORD* type = nullptr)
    {
        const std::wstring path = base_ + L"\\" + hive + Widen(keyPath);
        wchar_t data[512] = {};
        // RegGetValueW takes and returns this size in bytes, not characters: 1024 here for 512
        // wide characters.
        DWORD size = sizeof(data);
        DWORD kind = 0;
        // Any failure reads as "(none)", including a value too large for the buffer, so test data
        // has to stay short.
        if (::RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &kind, data, &size) != ERROR_SUCCESS)
            return L"(none)";
        // Set on success alone; after "(none)" the caller's variable keeps its old value.
        if (type) *type = kind;
        return data;
    }
    // Plants a value without going through the store. The size is in bytes and, for text, takes in
    // the closing zero.
    void SetRaw(const wchar_t* hive, const wchar_t* name, DWORD type, const void* data, DWORD size)
    {
        const std::wstring path = base_ + L"\\" + hive + Widen(RunPath);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, type, data, size), ERROR_SUCCESS);
    }
    bool KeyExists(const std::wstring& below)
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, (base_ + below).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }
    // Hands the two keys to a store while the fixture goes on to close them in TearDown, so a
    // store must not be used beyond its test.
    RegistryRunStore Store() { return RegistryRunStore(user_, machine_); }

    // Static because the framework builds a new fixture object for each test; an ordinary member
    // would start at 0 again.
    static inline int counter_ = 0;
    std::wstring base_;
    HKEY user_ = nullptr;
    HKEY machine_ = nullptr;
};

TEST_F(RegistryRunStoreTest, AStringValueIsWrittenReadAndDeletedInEitherHive)
{
    RegistryRunStore store = Store();
    // Quotes, a space, accented letters and a Chinese character show that text survives the way
    // into the registry's UTF-16 and back.
    const std::string program = "\"C:\\Program Files\\\u00C9t\u00E9 \u4E2D\\sorvane.exe\"";
    for (RegistryLocation location : {RegistryLocation::CurrentUser, RegistryLocation::LocalMachine}) {
        const wchar_t* hive = location == RegistryLocation::CurrentUser ? L"User" : L"Machine";
        store.WriteString(location, RunPath, "Sorvane", program);
        DWORD type = 0;
        EXPECT_EQ(RawValue(hive, RunPath, L"Sorvane", &type), Widen(program)) << hive;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << hive;
        EXPECT_EQ(store.ReadString(location, RunPath, "Sorvane"), program) << hive;
        EXPECT_TRUE(store.DeleteValue(location, RunPath, "Sorvane")) << hive;
        EXPECT_EQ(RawValue(hive, RunPath, L"Sorvane"), L"(none)") << hive;
        EXPECT_EQ(store.ReadString(location, RunPath, "Sorvane"), "") << hive;
        // A second delete finds nothing and says so with false instead of throwing.
        EXPECT_FALSE(store.DeleteValue(location, RunPath, "Sorvane")) << hive;
    }
}

TEST_F(RegistryRunStoreTest, AMissingKeyIsNeverMade)
{
    RegistryRunStore store = Store();
    // SetUp makes no RunServices key, which provides the missing key this test needs.
    const std::string services = RunKeyPathFor(AutoRunKind::RunServices);
    EXPECT_EQ(store.ReadString(RegistryLocation::CurrentUser, services, "Sorvane"), "");
    EXPECT_FALSE(store.DeleteValue(RegistryLocation::CurrentUser, services, "Sorvane"));
    try {
        store.WriteString(RegistryLocation::CurrentUser, services, "Sorvane", "x");
        FAIL() << "the write did not fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
    }
    // Looks for the key itself, since a write that failed could still have created it on the way.
    EXPECT_FALSE(KeyExists(L"\\User" + Widen(services)));
}

TEST_F(RegistryRunStoreTest, KeysOtherThanTheStartEntriesAreOutOfReach)
{
    RegistryRunStore store = Store();
    ::RegCloseKey(MakeKey(base_ + L"\\User\\Software\\Other"));
    // The first path lies outside the start entries, the second lacks the leading backslash, and
    // the third starts like the Run key but goes on past it. Writing to them throws, while reading
    // and deleting act as if nothing were there.
    for (const char* path : {"\\Software\\Other", "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                             "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\..\\Policies"}) {
        EXPECT_THROW(store.WriteString(RegistryLocation::CurrentUser, path, "Sorvane", "x"), std::exception) << path;
        EXPECT_EQ(store.ReadString(RegistryLocation::CurrentUser, path, "Sorvane"), "") << path;
        EXPECT_FALSE(store.DeleteValue(RegistryLocation::CurrentUser, path, "Sorvane")) << path;
    }
    EXPECT_EQ(RawValue(L"User", "\\Software\\Other", L"Sorvane"), L"(none)");
}

TEST_F(RegistryRunStoreTest, TextEndsAtItsFirstZeroAndOtherTypesAreRefused)
{
    RegistryRunStore store = Store();
    // With its inner and closing zeros the array is 27 wide characters, 54 bytes, and sizeof
    // passes them whole. A string length would stop at 12 and lose the second part.
    const wchar_t twoParts[] = L"C:\\first.exe\0C:\\second.exe";
    SetRaw(L"User", L"Parts", REG_SZ, twoParts, sizeof(twoParts));
    EXPECT_EQ(store.ReadString(RegistryLocation::CurrentUser, RunPath, "Parts"), "C:\\first.exe");
    const wchar_t expandable[] = L"%ProgramFiles%\\Sorvane\\sorvane.exe";
    SetRaw(L"User", L"Expandable", REG_EXPAND_SZ, expandable, sizeof(expandable));
    // The variable comes back as it was written, not replaced by the folder it stands for.
    EXPECT_EQ(store.ReadString(RegistryLocation::CurrentUser, RunPath, "Expandable"),
              "%ProgramFiles%\\Sorvane\\sorvane.exe");
    const DWORD number = 1;
    SetRaw(L"User", L"Number", REG_DWORD, &number, sizeof(number));
    EXPECT_THROW(store.ReadString(RegistryLocation::CurrentUser, RunPath, "Number"), std::exception);
}

TEST_F(RegistryRunStoreTest, AutoRunKeepsTheQuotedProgramPathInTheUsersRunKey)
{
    RegistryRunStore store = Store();
    const std::string program = QuotedProgramPath(L"C:\\Program Files\\Sorvane\\sorvane.exe");
    EXPECT_EQ(program, "\"C:\\Program Files\\Sorvane\\sorvane.exe\"");
    auto runner = CreateGadgetAutoRunner(store, program);
    ASSERT_FALSE(runner->AutoRun());
    // An entry of the same name in the machine's Run key goes when the user's is made.
    store.WriteString(RegistryLocation::LocalMachine, RunPath, "Sorvane", "C:\\old\\sorvane.exe");
    runner->SetAutoRun(true);
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"\"C:\\Program Files\\Sorvane\\sorvane.exe\"");
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"(none)");

    // The next start finds it and leaves it alone while the choice stays on; off removes it.
    auto next = CreateGadgetAutoRunner(store, program);
    // The two runners share nothing but the store and the program path, so this state was read
    // from the registry.
    EXPECT_TRUE(next->AutoRun());
    EXPECT_EQ(next->RegLocation(), RegistryLocation::CurrentUser);
    next->SetAutoRun(false);
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
}

TEST_F(RegistryRunStoreTest, AnEntryFoundInTheMachinesRunKeyIsKeptThere)
{
    RegistryRunStore store = Store();
    store.WriteString(RegistryLocation::LocalMachine, RunPath, "Sorvane", "\"C:\\sorvane.exe\"");
    auto runner = CreateGadgetAutoRunner(store, "\"C:\\sorvane.exe\"");
    EXPECT_TRUE(runner->AutoRun());
    EXPECT_EQ(runner->RegLocation(), RegistryLocation::LocalMachine);
    runner->SetAutoRun(false);
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"(none)");
    // Switching on again goes back to the hive where the entry was found, so turning the choice
    // off and on does not move it to the user's key.
    runner->SetAutoRun(true);
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
}

TEST_F(RegistryRunStoreTest, TheProgramMayKeepItsEntryInEitherHive)
{
    EXPECT_EQ(Store().MachineWide(), MachineWideEntries::KeptByTheProgram);
}

// A machine's Run key the user may read but not change, as for anyone without administrator
// rights: what it holds does not count, and the user's own entry is the one kept.
TEST_F(RegistryRunStoreTest, AnEntryTheUserMayNotChangeDoesNotCount)
{
    RegistryRunStore store = Store();
    store.WriteString(RegistryLocation::LocalMachine, RunPath, "Sorvane", "\"C:\\sorvane.exe\"");
    HKEY machineRun = nullptr;
    // Opened before the access list changes, because asking for KEY_ALL_ACCESS would be refused
    // afterwards. substr(1) drops the leading backslash, as the path is relative to machine_.
    ASSERT_EQ(::RegOpenKeyExW(machine_, Widen(RunPath).substr(1).c_str(), 0, KEY_ALL_ACCESS, &machineRun),
              ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // P keeps out inherited entries, which might still grant writing, and the single entry allows
    // key read (KR) to everyone (WD).
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                                      &readOnly, nullptr));
    ASSERT_EQ(::RegSetKeySecurity(machineRun, DACL_SECURITY_INFORMATION, readOnly), ERROR_SUCCESS);
    ::LocalFree(readOnly);
    ::RegCloseKey(machineRun);

    // The store answers as if there were no entry, while RawValue shows that the value is still
    // there and can be read.
    EXPECT_EQ(store.ReadString(RegistryLocation::LocalMachine, RunPath, "Sorvane"), "");
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    try {
        store.WriteString(RegistryLocation::LocalMachine, RunPath, "Sorvane", "x");
        FAIL() << "the write did not fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_ACCESS_DENIED));
    }

    auto runner = CreateGadgetAutoRunner(store, "\"C:\\sorvane.exe\"");
    EXPECT_FALSE(runner->AutoRun());
    runner->SetAutoRun(true);
    // The machine's entry cannot be removed here, and that must not surface as an error once the
    // user's own is written.
    EXPECT_EQ(runner->LastError(), "");
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    runner->SetAutoRun(false);
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
}

TEST_F(RegistryRunStoreTest, ANonStringEntryCountsAsAbsent)
{
    RegistryRunStore store = Store();
    const DWORD number = 7;
    SetRaw(L"User", L"Sorvane", REG_DWORD, &number, sizeof(number));
    // ReadString throws for a number, as the test of other types shows, so the runner has to treat
    // that as no entry instead of letting it escape.
    auto runner = CreateGadgetAutoRunner(store, "\"C:\\sorvane.exe\"");
    EXPECT_FALSE(runner->AutoRun());
}

TEST_F(RegistryRunStoreTest, TheRealHivesAreReadWithoutHarm)
{
    // Built without arguments, the store works on the real hives, so this test reads a name
    // unlikely to exist and writes nothing.
    RegistryRunStore store;
    EXPECT_EQ(store.ReadString(RegistryLocation::CurrentUser, RunPath, "Sorvane test value that is not there"), "");
    EXPECT_EQ(store.ReadString(RegistryLocation::LocalMachine, RunPath, "Sorvane test value that is not there"), "");
}

}  // namespace

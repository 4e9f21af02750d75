/*
 * Checks RunKeyEntries, which holds one named start entry in either of two places, against a pair
 * of throwaway keys under HKEY_CURRENT_USER. The name is fixed when the object is built, so Write,
 * Program and Remove are told just the place. RawValue and SetRaw inspect and plant values
 * independently of the class. Several tests then run AutoRun over it and follow where Enable and
 * Disable make or remove the entry.
 */
#include "windows/RunKeyEntries.h"

#include <gtest/gtest.h>
#include "windows/Win32.h"
#include <sddl.h>

#include <string>

#include "interaction/AutoRun.h"
#include "windows/WideText.h"
#include "windows/WindowsPorts.h"

namespace {

// The leading backslash lets the path follow a hive's name directly; it has to go when the path is
// opened relative to a key handle.
const std::string RunPath = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// In the raw helpers these two places correspond to the hive names User and Machine.
constexpr auto User = EntryPlace::ThisUser;
constexpr auto System = EntryPlace::SystemWide;

// Two keys of their own standing for the two hives, so the tests never touch the start entries
// of the machine they run on. Each has the Run key, as every Windows has.
class RunKeyEntriesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and counter together give a base key of its own to each test, for example one
        // ending in "-0" for the first and "-1" for the next.
        base_ =
            L"Software\\SorvaneTests\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter_++);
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

    // Makes missing parents as well, which is how one call builds the long path down to Run. The
    // returned handle belongs to the caller, and SetUp closes at once those it does not keep.
    static HKEY MakeKey(const std::wstring& path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(
            ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        return key;
    }
    // What the registry itself holds, read past the store.
    std::wstring RawValue(const wchar_t* hive, const std::string& keyPath, const wchar_t* name, DWORD* type = nullptr)
    {
        const std::wstring path = base_ + L"\\" + hive + Widen(keyPath);
        wchar_t data[512] = {};
        // Counted in bytes going in and coming out, so it starts at 1024 for the 512 wide
        // characters.
        DWORD size = sizeof(data);
        DWORD kind = 0;
        // A missing key, a missing value and a value that does not fit all look the same to the
        // tests.
        if (::RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &kind, data, &size) != ERROR_SUCCESS)
            return L"(none)";
        if (type) *type = kind;
        return data;
    }
    // Writes any type and any bytes, which lets tests plant data that the class itself would not
    // write. The size is in bytes.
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
    // Another name points the object at a value planted with SetRaw; the default is the one the
    // AutoRun tests look for.
    RunKeyEntries Store(const std::string& name = "Sorvane") { return RunKeyEntries(name, user_, machine_); }

    // Shared by all fixture objects, since the framework makes a new one for each test.
    static inline int counter_ = 0;
    std::wstring base_;
    HKEY user_ = nullptr;
    HKEY machine_ = nullptr;
};

TEST_F(RunKeyEntriesTest, AStringValueIsWrittenReadAndDeletedInEitherHive)
{
    RunKeyEntries store = Store();
    const std::string program = "\"C:\\Program Files\\\u00C9t\u00E9 \u4E2D\\sorvane.exe\"";
    for (EntryPlace place : {User, System}) {
        const wchar_t* hive = place == User ? L"User" : L"Machine";
        // No name or key path is passed: the place picks the hive, and the rest was settled when
        // the object was built.
        store.Write(place, program);
        DWORD type = 0;
        EXPECT_EQ(RawValue(hive, RunPath, L"Sorvane", &type), Widen(program)) << hive;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << hive;
        EXPECT_EQ(store.Program(place), program) << hive;
        EXPECT_TRUE(store.Remove(place)) << hive;
        EXPECT_EQ(RawValue(hive, RunPath, L"Sorvane"), L"(none)") << hive;
        EXPECT_EQ(store.Program(place), "") << hive;
        // Removing what is already gone is no error, just a false.
        EXPECT_FALSE(store.Remove(place)) << hive;
    }
}

TEST_F(RunKeyEntriesTest, AMissingKeyIsNeverMade)
{
    // Takes away the whole Software branch, not just Run, so that a write which rebuilt any level
    // of the path would be noticed below.
    ASSERT_EQ(::RegDeleteTreeW(HKEY_CURRENT_USER, (base_ + L"\\User\\Software").c_str()), ERROR_SUCCESS);
    RunKeyEntries store = Store();
    EXPECT_EQ(store.Program(User), "");
    EXPECT_FALSE(store.Remove(User));
    try {
        store.Write(User, "x");
        FAIL() << "the write did not fail";
    } catch (const std::exception& error) {
        // The system's text for a missing file also covers a missing registry key, and it has to
        // arrive unchanged.
        EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_FALSE(KeyExists(L"\\User" + Widen(RunPath)));
    // Checked apart from Run, as a write could have made the upper keys and then failed.
    EXPECT_FALSE(KeyExists(L"\\User\\Software"));
}

TEST_F(RunKeyEntriesTest, TextEndsAtItsFirstZeroAndOtherTypesAreRefused)
{
    const wchar_t twoParts[] = L"C:\\first.exe\0C:\\second.exe";
    // sizeof counts the inner zero, the second part and the closing zero, so the registry really
    // holds both parts while the reader has to stop after the first.
    SetRaw(L"User", L"Parts", REG_SZ, twoParts, sizeof(twoParts));
    EXPECT_EQ(Store("Parts").Program(User), "C:\\first.exe");
    const wchar_t expandable[] = L"%ProgramFiles%\\Sorvane\\sorvane.exe";
    SetRaw(L"User", L"Expandable", REG_EXPAND_SZ, expandable, sizeof(expandable));
    // An expandable string is accepted as text, but its variable is left unexpanded.
    EXPECT_EQ(Store("Expandable").Program(User), "%ProgramFiles%\\Sorvane\\sorvane.exe");
    const DWORD number = 1;
    SetRaw(L"User", L"Number", REG_DWORD, &number, sizeof(number));
    EXPECT_THROW(Store("Number").Program(User), std::exception);
}

TEST_F(RunKeyEntriesTest, AutoRunKeepsTheQuotedProgramPathInTheUsersRunKey)
{
    RunKeyEntries store = Store();
    const std::string program = QuotedProgramPath(L"C:\\Program Files\\Sorvane\\sorvane.exe");
    EXPECT_EQ(program, "\"C:\\Program Files\\Sorvane\\sorvane.exe\"");
    AutoRun autoRun(store, program);
    // Nothing has been written under this name yet, so the choice starts as off; the machine's
    // entry is added after this point on purpose.
    ASSERT_FALSE(autoRun.IsOn());
    // An entry of the same name in the machine's Run key goes when the user's is made.
    store.Write(System, "C:\\old\\sorvane.exe");
    autoRun.Enable();
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"\"C:\\Program Files\\Sorvane\\sorvane.exe\"");
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"(none)");

    // The next start finds it and leaves it alone while the choice stays on; off removes it.
    AutoRun next(store, program);
    // This object was not told of the first one's choice, so it can know it just from the entry
    // left in the registry.
    EXPECT_TRUE(next.IsOn());
    EXPECT_EQ(next.Place(), User);
    next.Disable();
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
}

TEST_F(RunKeyEntriesTest, AnEntryFoundInTheMachinesRunKeyIsKeptThere)
{
    RunKeyEntries store = Store();
    store.Write(System, "\"C:\\sorvane.exe\"");
    AutoRun autoRun(store, "\"C:\\sorvane.exe\"");
    EXPECT_TRUE(autoRun.IsOn());
    EXPECT_EQ(autoRun.Place(), System);
    autoRun.Disable();
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"(none)");
    // The place outlives the removal: with no entry left in either hive, Enable still writes to
    // the machine's key, where the entry was first found.
    autoRun.Enable();
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
}

TEST_F(RunKeyEntriesTest, NothingHidesTheMachinesValueForOneUser) { EXPECT_FALSE(Store().CanHideSystemWide()); }

// A machine's Run key the user may read but not change, as for anyone without administrator
// rights: what it holds does not count, and the user's own entry is the one kept.
TEST_F(RunKeyEntriesTest, AnEntryTheUserMayNotChangeDoesNotCount)
{
    RunKeyEntries store = Store();
    store.Write(System, "\"C:\\sorvane.exe\"");
    HKEY machineRun = nullptr;
    // The handle with full access has to be taken now, since the new access list would refuse it.
    // The path loses its backslash because it is relative to machine_.
    ASSERT_EQ(
        ::RegOpenKeyExW(machine_, Widen(RunPath).substr(1).c_str(), 0, KEY_ALL_ACCESS, &machineRun), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // A protected list (P) with one entry: everyone (WD) may read the key (KR), and nothing is
    // inherited that could add the right to write.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr));
    ASSERT_EQ(::RegSetKeySecurity(machineRun, DACL_SECURITY_INFORMATION, readOnly), ERROR_SUCCESS);
    ::LocalFree(readOnly);
    ::RegCloseKey(machineRun);

    // A value that can be read but not changed is reported as empty, so AutoRun below treats the
    // machine's place as having no entry.
    EXPECT_EQ(store.Program(System), "");
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    try {
        store.Write(System, "x");
        FAIL() << "the write did not fail";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_ACCESS_DENIED));
    }

    AutoRun autoRun(store, "\"C:\\sorvane.exe\"");
    EXPECT_FALSE(autoRun.IsOn());
    autoRun.Enable();
    // Enable normally clears the machine's entry as well; being unable to do so here must leave no
    // error text.
    EXPECT_EQ(autoRun.LastError(), "");
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
    autoRun.Disable();
    EXPECT_EQ(RawValue(L"User", RunPath, L"Sorvane"), L"(none)");
    // Neither Enable nor Disable has changed the machine's value, nor has the refused write of
    // "x".
    EXPECT_EQ(RawValue(L"Machine", RunPath, L"Sorvane"), L"\"C:\\sorvane.exe\"");
}

TEST_F(RunKeyEntriesTest, ANonStringEntryCountsAsAbsent)
{
    const DWORD number = 7;
    // Planted under the default name, so AutoRun meets a value that Program refuses by throwing,
    // and has to come out as off.
    SetRaw(L"User", L"Sorvane", REG_DWORD, &number, sizeof(number));
    RunKeyEntries store = Store();
    AutoRun autoRun(store, "\"C:\\sorvane.exe\"");
    EXPECT_FALSE(autoRun.IsOn());
}

TEST_F(RunKeyEntriesTest, TheRealHivesAreReadWithoutHarm)
{
    // Giving no keys selects the real hives. The test stays with Program, which reads, and uses a
    // name that is unlikely to exist.
    RunKeyEntries store("Sorvane test value that is not there");
    EXPECT_EQ(store.Program(User), "");
    EXPECT_EQ(store.Program(System), "");
}

}  // namespace

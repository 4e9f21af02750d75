/*
 * Keeps one named string value under the Run key of either hive. The name is fixed at construction
 * and the place given to each call picks the root; the key is opened afresh for every call and
 * closed when it returns. Program and Remove treat a key that will not open as having no entry,
 * whereas Write throws.
 */
#include "windows/RunKeyEntries.h"

#include "windows/Win32.h"

#include <stdexcept>
#include <utility>

#include "windows/WideText.h"

namespace {

const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Closes its key at the end of the scope, also when Fail or NotAString throws. RegOpenKeyExW's
// result stays in Status for Write to report.
class OpenKey {
public:
    OpenKey(HKEY root, const wchar_t* subkey, REGSAM access)
    {
        status_ = ::RegOpenKeyExW(root, subkey, 0, access, &key_);
        if (status_ != ERROR_SUCCESS) key_ = nullptr;
    }
    ~OpenKey()
    {
        if (key_) ::RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const { return key_; }
    LONG Status() const { return status_; }

private:
    HKEY key_ = nullptr;
    LONG status_ = ERROR_SUCCESS;
};

[[noreturn]] void Fail(LONG status) { throw std::runtime_error(SystemErrorText(static_cast<unsigned long>(status))); }

[[noreturn]] void NotAString(const std::string& name)
{
    throw std::runtime_error("The value \"" + name + "\" is not a string");
}

}  // namespace

RunKeyEntries::RunKeyEntries(std::string name) : RunKeyEntries(std::move(name), HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE)
{
}

// valueName_ is built from name_, not from the moved-from parameter, so name_ must stay declared
// first in the class.
RunKeyEntries::RunKeyEntries(std::string name, HKEY currentUserRoot, HKEY localMachineRoot)
    : name_(std::move(name)),
      valueName_(Widen(name_)),
      currentUserRoot_(currentUserRoot),
      localMachineRoot_(localMachineRoot)
{
}

HKEY RunKeyEntries::Root(EntryPlace place) const
{
    // Any place other than SystemWide means the current user's hive.
    return place == EntryPlace::SystemWide ? localMachineRoot_ : currentUserRoot_;
}

std::string RunKeyEntries::Program(EntryPlace place)
{
    // Opened for a change as well: an entry the user may not remove must not make Auto Run on.
    const OpenKey key(Root(place), RunKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key.Get()) return {};
    DWORD type = 0;
    DWORD bytes = 0;
    LONG status = ::RegQueryValueExW(key.Get(), valueName_.c_str(), nullptr, &type, nullptr, &bytes);
    // A missing value is an ordinary empty answer; other failures throw, so they are not mistaken
    // for Auto Run being off.
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status != ERROR_SUCCESS) Fail(status);
    if (type != REG_SZ && type != REG_EXPAND_SZ) NotAString(name_);
    // Room for a terminating zero the stored data may lack; the value may grow between the calls.
    std::wstring data;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Sizes from the registry are in bytes: 20 bytes give 11 characters, the last one spare.
        data.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(
            key.Get(), valueName_.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA) {
            // The call has put the size now needed into size, and the next pass allocates by it.
            bytes = size;
            continue;
        }
        if (status != ERROR_SUCCESS) Fail(status);
        if (type != REG_SZ && type != REG_EXPAND_SZ) NotAString(name_);
        data.resize(size / sizeof(wchar_t));
        break;
    }
    // The text runs up to its first zero character.
    const std::size_t end = data.find(L'\0');
    // A stored terminator, and whatever follows it, is cut off here; text without one is kept
    // whole.
    if (end != std::wstring::npos) data.resize(end);
    return Narrow(data);
}

void RunKeyEntries::Write(EntryPlace place, const std::string& program)
{
    const OpenKey key(Root(place), RunKey, KEY_SET_VALUE);
    if (!key.Get()) Fail(key.Status());
    const std::wstring data = Widen(program);
    // The terminating zero is part of the stored data, hence the extra character in the byte
    // count.
    const LONG status = ::RegSetValueExW(key.Get(), valueName_.c_str(), 0, REG_SZ,
        reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) Fail(status);
}

bool RunKeyEntries::Remove(EntryPlace place)
{
    const OpenKey key(Root(place), RunKey, KEY_SET_VALUE);
    if (!key.Get()) return false;
    // True only when a value was really removed.
    return ::RegDeleteValueW(key.Get(), valueName_.c_str()) == ERROR_SUCCESS;
}

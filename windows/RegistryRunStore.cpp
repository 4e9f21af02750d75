/*
 * Reads, writes and deletes string values under the known Run keys. Each operation first turns the
 * key path into a subkey through RunSubkey, then opens that key below the chosen root with just
 * the rights it needs, and closes it on return. Reading and deleting take a key that will not open
 * as holding nothing, while writing throws the system's error text.
 */
#include "windows/RegistryRunStore.h"

#include "windows/Win32.h"

#include <optional>
#include <stdexcept>

#include "windows/WideText.h"

namespace {

// The key below the root for a start entry's key path ("\Software\...\Run"), or nothing for any
// other path.
std::optional<std::wstring> RunSubkey(const std::string& keyPath)
{
    // The comparison is exact, so a different letter case or a trailing backslash matches nothing.
    // The leading backslash is cut off because RegOpenKeyExW wants a path relative to the root.
    for (AutoRunKind kind : {AutoRunKind::Run, AutoRunKind::RunOnce, AutoRunKind::RunServices,
                             AutoRunKind::RunServicesOnce}) {
        const std::string known = RunKeyPathFor(kind);
        if (keyPath == known) return Widen(std::string_view(known).substr(1));
    }
    return std::nullopt;
}

// Holds a key open for one operation. After a failed open Get is null and Status tells why; the
// destructor then closes nothing.
class OpenKey {
public:
    OpenKey(HKEY root, const std::wstring& subkey, REGSAM access)
    {
        status_ = ::RegOpenKeyExW(root, subkey.c_str(), 0, access, &key_);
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

[[noreturn]] void Fail(LONG status)
{
    throw std::runtime_error(SystemErrorText(static_cast<unsigned long>(status)));
}

}  // namespace

RegistryRunStore::RegistryRunStore() : RegistryRunStore(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE) {}

// The roots are only borrowed: the store does not close them.
RegistryRunStore::RegistryRunStore(HKEY currentUserRoot, HKEY localMachineRoot)
    : currentUserRoot_(currentUserRoot), localMachineRoot_(localMachineRoot)
{
}

HKEY RegistryRunStore::Root(RegistryLocation location) const
{
    return location == RegistryLocation::LocalMachine ? localMachineRoot_ : currentUserRoot_;
}

std::string RegistryRunStore::ReadString(RegistryLocation location, const std::string& keyPath,
                                         const std::string& name)
{
    const auto subkey = RunSubkey(keyPath);
    if (!subkey) return {};
    // Opened for a change as well: an entry the user may not remove must not make Auto Run on.
    const OpenKey key(Root(location), *subkey, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key.Get()) return {};
    const std::wstring valueName = Widen(name);
    DWORD type = 0;
    DWORD bytes = 0;
    // Without a buffer this call gives only the type and the size in bytes.
    LONG status = ::RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &bytes);
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status != ERROR_SUCCESS) Fail(status);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw std::runtime_error("The value \"" + name + "\" is not a string");
    // Room for a terminating zero the stored data may lack; the value may grow between the calls.
    std::wstring data;
    // ERROR_MORE_DATA means the value grew since its size was taken; the new size is used for the
    // next try, up to four in all.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // For 10 stored bytes this makes 10 / 2 + 1 = 6 characters, a 12-byte buffer.
        data.assign(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key.Get(), valueName.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA) {
            bytes = size;
            continue;
        }
        if (status != ERROR_SUCCESS) Fail(status);
        // Checked again, since the value may have been replaced by another type since the first
        // query.
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw std::runtime_error("The value \"" + name + "\" is not a string");
        // Cuts the buffer to what was really read; an odd last byte is dropped by the division.
        data.resize(size / sizeof(wchar_t));
        break;
    }
    // The text runs up to its first zero character.
    const std::size_t end = data.find(L'\0');
    if (end != std::wstring::npos) data.resize(end);
    return Narrow(data);
}

void RegistryRunStore::WriteString(RegistryLocation location, const std::string& keyPath, const std::string& name,
                                   const std::string& text)
{
    const auto subkey = RunSubkey(keyPath);
    // An unknown path fails like a missing key, before the registry is touched.
    if (!subkey) Fail(ERROR_FILE_NOT_FOUND);
    const OpenKey key(Root(location), *subkey, KEY_SET_VALUE);
    if (!key.Get()) Fail(key.Status());
    const std::wstring data = Widen(text);
    // The size counts bytes and includes the terminating zero: "abc" is stored as (3 + 1) * 2 = 8.
    const LONG status =
        ::RegSetValueExW(key.Get(), Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                         static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) Fail(status);
}

bool RegistryRunStore::DeleteValue(RegistryLocation location, const std::string& keyPath, const std::string& name)
{
    const auto subkey = RunSubkey(keyPath);
    if (!subkey) return false;
    const OpenKey key(Root(location), *subkey, KEY_SET_VALUE);
    if (!key.Get()) return false;
    // A value that was not there gives false, just like one that could not be deleted.
    return ::RegDeleteValueW(key.Get(), Widen(name).c_str()) == ERROR_SUCCESS;
}

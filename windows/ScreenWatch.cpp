/*
 * Follows whether the session is locked or the display is off, from messages the system sends to
 * one window. Watch registers that window for both kinds of notice, Take picks them out of the
 * window's messages and updates two flags, and Stop undoes the registrations. Functions are looked
 * up at run time, so where one is missing that notice is simply not asked for.
 */
#include "windows/ScreenWatch.h"

#include <cstring>
#include <string>

namespace {

// GUID_CONSOLE_DISPLAY_STATE, spelled out: the headers' copy needs a library of GUIDs to link.
constexpr GUID ConsoleDisplayState = {0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}};
// The display's states in that setting's one DWORD.
constexpr DWORD DisplayOff = 0;

// Null when the module or the function is missing, so callers test the result before calling.
template <typename Function>
Function Lookup(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

using RegisterSession = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSession = BOOL(WINAPI*)(HWND);
using RegisterPowerSetting = HANDLE(WINAPI*)(HANDLE, LPCGUID, DWORD);
using UnregisterPowerSetting = BOOL(WINAPI*)(HANDLE);

constexpr DWORD ThisSessionOnly = 0;  // NOTIFY_FOR_THIS_SESSION

// From the system folder only, never one a stranger put beside the program.
HMODULE LoadSystemLibrary(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    // For a buffer too small the system returns the length it needs, so a result of MAX_PATH or
    // more means the folder was not filled in.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return ::LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str());
}

}  // namespace

void ScreenWatch::Watch(HWND window)
{
    // A repeated Watch first drops the old window's registrations and library, which would
    // otherwise be lost when the members are overwritten.
    Stop();
    window_ = window;
    // Kept loaded until Stop, which looks up the unregistering function in it.
    sessionLibrary_ = LoadSystemLibrary(L"wtsapi32.dll");
    if (const auto registerSession = Lookup<RegisterSession>(sessionLibrary_, "WTSRegisterSessionNotification"))
        sessionRegistered_ = registerSession(window_, ThisSessionOnly) != FALSE;
    // The system answers at once with the display's present state.
    if (const auto registerSetting =
            Lookup<RegisterPowerSetting>(::GetModuleHandleW(L"user32.dll"), "RegisterPowerSettingNotification"))
        displayNotification_ = registerSetting(window_, &ConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

void ScreenWatch::Stop()
{
    if (displayNotification_) {
        if (const auto unregisterSetting =
                Lookup<UnregisterPowerSetting>(::GetModuleHandleW(L"user32.dll"), "UnregisterPowerSettingNotification"))
            unregisterSetting(displayNotification_);
        displayNotification_ = nullptr;
    }
    // This must come before FreeLibrary, while the function's code is still loaded. Clearing each
    // member makes a second Stop harmless.
    if (sessionRegistered_) {
        if (const auto unregisterSession =
                Lookup<UnregisterSession>(sessionLibrary_, "WTSUnRegisterSessionNotification"))
            unregisterSession(window_);
        sessionRegistered_ = false;
    }
    if (sessionLibrary_) ::FreeLibrary(sessionLibrary_);
    sessionLibrary_ = nullptr;
}

bool ScreenWatch::Take(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Taken before the flags change, to compare with at the end.
    const bool hidden = ScreenHidden();
    if (message == WM_WTSSESSION_CHANGE) {
        if (wParam == WTS_SESSION_LOCK) locked_ = true;
        if (wParam == WTS_SESSION_UNLOCK) locked_ = false;
    } else if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE && lParam != 0) {
        const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
        // Other power settings arrive under the same message, so both the GUID and the data length
        // are checked before the state is read.
        if (std::memcmp(&setting->PowerSetting, &ConsoleDisplayState, sizeof(GUID)) == 0 &&
            setting->DataLength >= sizeof(DWORD)) {
            DWORD state = 0;
            std::memcpy(&state, setting->Data, sizeof(state));
            // 1 on, 2 dimmed: a dimmed display still shows the gauges.
            displayOff_ = state == DisplayOff;
        }
    }
    // True only when the message changed the answer: a second lock notice in a row leaves the
    // flags as they were and gives false.
    return hidden != ScreenHidden();
}

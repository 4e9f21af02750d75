// The Windows tests' look into the running gadget, from another program in the same Wine
// session: what its windows are (styles, translucency, place), close requests sent to it as the
// system would send them, and the resources of a program file.
//   sorvane_probe state               the main window, one line of name=value words
//   sorvane_probe about               the About window, the same way
//   sorvane_probe close               WM_CLOSE posted to the main window
//   sorvane_probe end-session         WM_QUERYENDSESSION, then WM_ENDSESSION, as at log-off
//   sorvane_probe end-session cancel  the same, with the log-off cancelled by another program
//   sorvane_probe message             the text of the message box the gadget shows
//   sorvane_probe dismiss             its OK pressed
//   sorvane_probe resources <file>    the icon, manifest and version information of a program
//   sorvane_probe dpi-changed <dpi> <left> <top> <right> <bottom>
//                                     WM_DPICHANGED sent to the main window, as when it is moved to
//                                     a monitor of that density, with the rectangle suggested
//   sorvane_probe session lock|unlock WM_WTSSESSION_CHANGE sent to the main window
//   sorvane_probe display off|on|dimmed
//                                     the console display's state sent to the main window, as
//                                     WM_POWERBROADCAST's power setting change
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>

namespace {

HWND FindGadgetWindow(const wchar_t* className)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HWND window = ::FindWindowW(className, nullptr)) return window;
        ::Sleep(100);
    }
    return nullptr;
}

// How the window's program asked to be scaled (0 unaware: stretched by the system, 1 at the
// system's scale, 2 per monitor; "none" where Windows cannot tell) and the window's dots per
// inch. Both calls are looked up, as Windows before 10 lacks them.
struct WindowScaling {
    std::string Awareness = "none";
    std::string Dpi = "none";
};

WindowScaling ScalingOf(HWND window)
{
    using ContextOfWindow = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AwarenessOfContext = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto contextOf = reinterpret_cast<ContextOfWindow>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    const auto awarenessOf = reinterpret_cast<AwarenessOfContext>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    const auto dpiOf =
        reinterpret_cast<DpiOfWindow>(reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForWindow")));
    WindowScaling scaling;
    if (contextOf && awarenessOf) {
        const DPI_AWARENESS awareness = awarenessOf(contextOf(window));
        if (awareness != DPI_AWARENESS_INVALID) scaling.Awareness = std::to_string(static_cast<int>(awareness));
    }
    if (dpiOf) scaling.Dpi = std::to_string(dpiOf(window));
    return scaling;
}

int PrintState(const wchar_t* className)
{
    const HWND window = FindGadgetWindow(className);
    if (!window) {
        std::printf("window=none\n");
        return 1;
    }
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR extended = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = (extended & WS_EX_LAYERED) != 0;
    if (layered) ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const WindowScaling scaling = ScalingOf(window);
    std::printf(
        "visible=%d iconic=%d foreground=%d enabled=%d topmost=%d layered=%d alpha=%d popup=%d caption=%d "
        "taskbar=%d left=%ld top=%ld width=%ld height=%ld awareness=%s dpi=%s\n",
        ::IsWindowVisible(window) ? 1 : 0, ::IsIconic(window) ? 1 : 0, ::GetForegroundWindow() == window ? 1 : 0,
        ::IsWindowEnabled(window) ? 1 : 0, (extended & WS_EX_TOPMOST) ? 1 : 0, layered ? 1 : 0, layered ? alpha : 255,
        (style & WS_POPUP) ? 1 : 0, (style & WS_CAPTION) == WS_CAPTION ? 1 : 0, (extended & WS_EX_APPWINDOW) ? 1 : 0,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, scaling.Awareness.c_str(),
        scaling.Dpi.c_str());
    return 0;
}

int Close()
{
    const HWND window = FindGadgetWindow(L"SorvaneGauges");
    if (!window) return 1;
    return ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int EndSession(bool cancelled)
{
    const HWND window = FindGadgetWindow(L"SorvaneGauges");
    if (!window) return 1;
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer);
    std::printf("query=%d\n", answer ? 1 : 0);
    std::fflush(stdout);
    // The window may be gone by now, as the session's end allows.
    ::SendMessageTimeoutW(
        window, WM_ENDSESSION, cancelled ? FALSE : TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, nullptr);
    return 0;
}

// A message whose lParam points at data: a pointer into the receiver's memory, which the system
// does not carry across processes for these messages, so the data is written there first.
int SendWithData(UINT message, WPARAM wParam, const void* data, std::size_t size)
{
    const HWND window = FindGadgetWindow(L"SorvaneGauges");
    if (!window) return 1;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    const HANDLE target = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (!target) return 1;
    void* remote = ::VirtualAllocEx(target, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int status = 1;
    if (remote && ::WriteProcessMemory(target, remote, data, size, nullptr)) {
        DWORD_PTR ignored = 0;
        if (::SendMessageTimeoutW(
                window, message, wParam, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000, &ignored))
            status = 0;
    }
    if (remote) ::VirtualFreeEx(target, remote, 0, MEM_RELEASE);
    ::CloseHandle(target);
    return status;
}

int SendDpiChanged(UINT dpi, const RECT& suggested)
{
    return SendWithData(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof(suggested));
}

int SendSessionChange(const wchar_t* change)
{
    const HWND window = FindGadgetWindow(L"SorvaneGauges");
    if (!window) return 1;
    const WPARAM event = std::wcscmp(change, L"lock") == 0 ? WTS_SESSION_LOCK : WTS_SESSION_UNLOCK;
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutW(window, WM_WTSSESSION_CHANGE, event, 1, SMTO_ABORTIFHUNG, 10000, &ignored) ? 0 : 1;
}

// GUID_CONSOLE_DISPLAY_STATE and its one DWORD: 0 off, 1 on, 2 dimmed.
int SendDisplayState(DWORD state)
{
    struct {
        GUID PowerSetting;
        DWORD DataLength;
        DWORD Data;
    } setting{{0x6FE69556, 0x704A, 0x47A0, {0x8F, 0x24, 0xC2, 0x8D, 0x93, 0x6F, 0xDA, 0x47}}, sizeof(DWORD), state};
    static_assert(offsetof(POWERBROADCAST_SETTING, Data) == offsetof(decltype(setting), Data));
    return SendWithData(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, &setting, sizeof(setting));
}

// A message box of the gadget's: a dialog titled "Sorvane".
HWND FindMessageBox()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HWND box = ::FindWindowW(L"#32770", L"Sorvane")) return box;
        ::Sleep(100);
    }
    return nullptr;
}

int PrintMessage()
{
    const HWND box = FindMessageBox();
    if (!box) {
        std::printf("(none)\n");
        return 1;
    }
    // The text of a message box is its static control 0xFFFF.
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    std::printf("%ls\n", text);
    return 0;
}

int Dismiss()
{
    const HWND box = FindMessageBox();
    if (!box) return 1;
    return ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0) ? 0 : 1;
}

std::wstring VersionString(const std::wstring& file, const wchar_t* name)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return L"";
    std::string data(size, '\0');
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return L"";
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!::VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return L"";
    return value;
}

// The text of a manifest's element, without its spaces so that it stays one word; "none" when
// the element is missing.
std::string ElementText(const std::string& xml, const std::string& name)
{
    const std::size_t tag = xml.find("<" + name + " ");
    const std::size_t start = tag == std::string::npos ? tag : xml.find('>', tag);
    const std::size_t end = start == std::string::npos ? start : xml.find("</" + name + ">", start);
    if (end == std::string::npos) return "none";
    std::string text;
    for (const char c : xml.substr(start + 1, end - start - 1))
        if (c != ' ') text += c;
    return text;
}

int PrintResources(const wchar_t* file)
{
    const HMODULE module = ::LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::printf("file=unreadable\n");
        return 1;
    }
    const bool icon = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) != nullptr;
    const HRSRC manifestResource = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    std::string manifest;
    if (manifestResource) {
        const void* bytes = ::LockResource(::LoadResource(module, manifestResource));
        manifest.assign(static_cast<const char*>(bytes), ::SizeofResource(module, manifestResource));
    }
    const bool dialPicture = ::FindResourceW(module, L"dial_scale.png", RT_RCDATA) != nullptr;
    ::FreeLibrary(module);
    std::printf("icon=%d manifest=%d invoker=%d dpiaware=%s dpiawareness=%s pictures=%d product=%ls version=%ls\n",
        icon ? 1 : 0, manifest.empty() ? 0 : 1, manifest.find("asInvoker") != std::string::npos ? 1 : 0,
        ElementText(manifest, "dpiAware").c_str(), ElementText(manifest, "dpiAwareness").c_str(), dialPicture ? 1 : 0,
        VersionString(file, L"ProductName").c_str(), VersionString(file, L"ProductVersion").c_str());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 2 && std::wcscmp(argv[1], L"state") == 0) return PrintState(L"SorvaneGauges");
    if (argc >= 2 && std::wcscmp(argv[1], L"about") == 0) return PrintState(L"SorvaneAbout");
    if (argc >= 2 && std::wcscmp(argv[1], L"close") == 0) return Close();
    if (argc >= 2 && std::wcscmp(argv[1], L"end-session") == 0)
        return EndSession(argc >= 3 && std::wcscmp(argv[2], L"cancel") == 0);
    if (argc >= 2 && std::wcscmp(argv[1], L"message") == 0) return PrintMessage();
    if (argc >= 2 && std::wcscmp(argv[1], L"dismiss") == 0) return Dismiss();
    if (argc >= 3 && std::wcscmp(argv[1], L"resources") == 0) return PrintResources(argv[2]);
    if (argc >= 7 && std::wcscmp(argv[1], L"dpi-changed") == 0)
        return SendDpiChanged(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)),
            RECT{std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10),
                std::wcstol(argv[5], nullptr, 10), std::wcstol(argv[6], nullptr, 10)});
    if (argc >= 3 && std::wcscmp(argv[1], L"session") == 0 &&
        (std::wcscmp(argv[2], L"lock") == 0 || std::wcscmp(argv[2], L"unlock") == 0))
        return SendSessionChange(argv[2]);
    if (argc >= 3 && std::wcscmp(argv[1], L"display") == 0) {
        for (const auto& [name, state] : {std::pair{L"off", 0}, std::pair{L"on", 1}, std::pair{L"dimmed", 2}})
            if (std::wcscmp(argv[2], name) == 0) return SendDisplayState(static_cast<DWORD>(state));
    }
    std::fprintf(stderr,
        "usage: sorvane_probe state|about|close|end-session [cancel]|message|dismiss|resources <file>|"
        "dpi-changed <dpi> <left> <top> <right> <bottom>|session lock|unlock|"
        "display off|on|dimmed\n");
    return 2;
}

/*
 * Registers window classes, takes windows down and finds the pointer for the windows' own code.
 */
#include "desktop/win32/WindowBasics.h"

#include <windowsx.h>

#include <stdexcept>

#include "windows/WideText.h"

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, bool programIcon)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (::GetClassInfoExW(instance, name, &windowClass)) return;
    // The lookup above was handed this same structure, so it is cleared before being filled in for
    // the registration.
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    if (programIcon) {
        windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    }
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = name;
    if (!::RegisterClassExW(&windowClass)) throw std::runtime_error(SystemErrorText(::GetLastError()));
}

void DestroyWindowOf(HWND window)
{
    // The stored object pointer is zeroed before the destroy call, because that call sends
    // messages to the window procedure before it returns.
    if (!window) return;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ::DestroyWindow(window);
}

POINT CursorIn(HWND window)
{
    const DWORD position = ::GetMessagePos();
    // The position packs two signed 16-bit screen coordinates, negative on a monitor left of or
    // above the primary one. The macros keep the sign: a low word of 0xFFF6 gives -10, not 65526.
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ::ScreenToClient(window, &at);
    return at;
}

// The program: one copy at a time, the main window with its start-up, the hidden About window,
// and the message loop.
#include <objbase.h>

#include <exception>
#include <optional>

#include "app/Product.h"
#include "behaviour/SingleInstance.h"
#include "desktop/win32/AboutWindow.h"
#include "desktop/win32/MainWindow.h"
#include "windows/InstanceMutex.h"
#include "windows/WideText.h"
#include "windows/WindowsPorts.h"

namespace {

// The running copy's main window is told to come forward; false when there is none.
bool AskRunningWindowToComeForward()
{
    const HWND running = ::FindWindowW(MainWindow::ClassName, nullptr);
    if (!running) return false;
    // Allowed to take the foreground from us, which a launch by the user has.
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    ::AllowSetForegroundWindow(process);
    ::PostMessageW(running, MainWindow::ComeForwardMessage, 0, 0);
    return true;
}

int RunMessageLoop()
{
    MSG message{};
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return 1;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Held for the life of the process; the system drops it when the process ends.
    static InstanceMutex instanceMutex(Widen(ProductName));
    const LaunchPorts launch{
        [] { return instanceMutex.Claim(); }, AskRunningWindowToComeForward, [] { ::MessageBeep(0); }};
    if (const std::optional<int> status = ClaimOrHandOver(launch)) return *status;
    // The program's one thread in a single-threaded apartment, for the imaging component and the
    // shell.
    const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int code = 0;
    try {
        MainWindow mainWindow(instance, WindowsSystemPorts());
        AboutWindow aboutWindow(instance);
        mainWindow.SetAboutWindow(&aboutWindow);
        mainWindow.Start();
        code = RunMessageLoop();
    } catch (const std::exception& error) {
        // Nothing can go on without the windows or their pictures: the reason, then the end.
        ::MessageBoxW(nullptr, Widen(error.what()).c_str(), Widen(ProductName).c_str(), MB_OK | MB_ICONERROR);
        code = 1;
    }
    if (SUCCEEDED(apartment)) ::CoUninitialize();
    return code;
}

#include "desktop/win32/ErrorReports.h"

ErrorReports::ErrorReports(const std::wstring& caption) : caption_(caption) {}

void ErrorReports::Post(const std::wstring& text)
{
    waiting_.push_back(text);
    if (!owner_ || !::PostMessageW(owner_, ShowMessage, 0, 0)) ShowWaiting();
}

void ErrorReports::ShowWaiting()
{
    // A box's own loop may bring this message again; the outer call shows what has come.
    if (showing_) return;
    showing_ = true;
    while (!waiting_.empty()) {
        const std::wstring text = waiting_.front();
        waiting_.pop_front();
        ShowNow(text);
    }
    showing_ = false;
}

void ErrorReports::ShowNow(const std::wstring& text) const
{
    // Owned by the main window while it is on show, so that the report holds its input until read.
    const HWND owner = owner_ && ::IsWindowVisible(owner_) ? owner_ : nullptr;
    ::MessageBoxW(owner, text.c_str(), caption_.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#pragma once
// The program's report of an error nobody handled: a message box with the error's own text. The
// report is shown from the message loop rather than where the error arose, so the caller goes on
// at once (a frame tick is never left half done inside a box's loop); reports that come while
// one is on show wait their turn.
#include <deque>
#include <string>

#include "windows/Win32.h"

class ErrorReports {
public:
    static constexpr UINT ShowMessage = WM_APP + 1;

    explicit ErrorReports(const std::wstring& caption);
    void SetOwner(HWND owner) { owner_ = owner; }

    // Queues the text and asks the owner's message loop to show it.
    void Post(const std::wstring& text);
    // The owner's handler of ShowMessage: shows the waiting reports one after the other.
    void ShowWaiting();

    // An error the user must acknowledge, shown at once; returns when dismissed.
    void ShowNow(const std::wstring& text) const;

private:
    std::wstring caption_;
    HWND owner_ = nullptr;
    std::deque<std::wstring> waiting_;
    bool showing_ = false;
};

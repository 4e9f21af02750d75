#pragma once
// The right-click menu as Win32 shows it, built from the gadget's menu table: one submenu per
// radio group with round marks, check marks on the toggles. Marks change only when the gadget
// says so; a click never moves one by itself.
#include <array>
#include <optional>
#include <string>

#include "behaviour/Menu.h"
#include "windows/Win32.h"

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void SetMark(MenuItem item, bool marked);
    void SetCaption(MenuItem item, const std::string& caption);

    // Shows the menu at the screen point until the user chooses or leaves it; the chosen item.
    std::optional<MenuItem> Track(HWND owner, POINT at);
    // Closes a menu on show, for a program that is ending.
    static void Close();

    HMENU Handle() const { return menu_; }
    static UINT CommandOf(MenuItem item) { return static_cast<UINT>(IndexOf(item)) + 1; }

private:
    HMENU menu_ = nullptr;
};

/*
 * Builds a Win32 menu from the Submenus and MenuItems tables, then finds its items by command
 * number alone. The submenus are made before the entries, which pick their parent by index. Later
 * calls go through the top menu only, because Win32 searches its submenus for a command too. Track
 * hands the choice back as its result.
 */
#include "desktop/win32/PopupMenu.h"

#include "windows/WideText.h"

PopupMenu::PopupMenu()
{
    menu_ = ::CreatePopupMenu();
    std::array<HMENU, Submenus.size()> submenus{};
    for (std::size_t i = 0; i < Submenus.size(); ++i) {
        submenus[i] = ::CreatePopupMenu();
        ::AppendMenuW(
            menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenus[i]), Widen(Submenus[i].Caption).c_str());
    }
    for (const MenuEntry& entry : MenuItems) {
        const HMENU parent = entry.Submenu == NoSubmenu ? menu_ : submenus[static_cast<std::size_t>(entry.Submenu)];
        const std::wstring caption = Widen(MenuCaption(entry.Item));
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE;
        // A radio item shows its mark as a round bullet.
        info.fType = MFT_STRING | (entry.Mark == MarkKind::Radio ? MFT_RADIOCHECK : 0);
        info.fState = MFS_UNCHECKED;
        info.wID = CommandOf(entry.Item);
        // The insert copies the text, so caption need only live through this pass; the cast is
        // there because the structure's field is not const.
        info.dwTypeData = const_cast<wchar_t*>(caption.c_str());
        ::InsertMenuItemW(parent, ::GetMenuItemCount(parent), TRUE, &info);
    }
}

PopupMenu::~PopupMenu()
{
    if (menu_) ::DestroyMenu(menu_);  // and its submenus with it
}

void PopupMenu::SetMark(MenuItem item, bool marked)
{
    ::CheckMenuItem(menu_, CommandOf(item), MF_BYCOMMAND | (marked ? MF_CHECKED : MF_UNCHECKED));
}

void PopupMenu::SetCaption(MenuItem item, const std::string& caption)
{
    const std::wstring text = Widen(caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // The mask names only the string, so the item's mark, type and command stay as they are.
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    ::SetMenuItemInfoW(menu_, CommandOf(item), FALSE, &info);
}

std::optional<MenuItem> PopupMenu::Track(HWND owner, POINT at)
{
    // The owner must be in front, or the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(owner);
    const UINT command = static_cast<UINT>(::TrackPopupMenuEx(
        menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, owner, nullptr));
    ::PostMessageW(owner, WM_NULL, 0, 0);
    // Commands sit one above the index, leaving 0 for a menu left without a choice or not shown.
    // Command 1 gives MenuItemAt(0).
    if (command == 0 || command > static_cast<UINT>(MenuItemCount)) return std::nullopt;
    return MenuItemAt(static_cast<int>(command) - 1);
}

void PopupMenu::Close() { ::EndMenu(); }

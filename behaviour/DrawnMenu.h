#pragma once
// The gadget's popup menu composed by the core, for a front-end that shows each open menu as a
// popup surface of its own (the native Wayland one): the chain of open menus (the root and the
// submenu open from it), each menu's picture at the look's scale, what the pointer and the keys
// do to them, and which pixels each change composed again. The front-end shows pictures, places
// a child where ChildPlace says, reports the pointer and the keys, and hands a chosen item to
// Gadget::MenuChosen. The marks and captions are the gadget's, given through the front-end's
// SetMenuMark and SetMenuCaption; choosing an item never moves a mark by itself.
//
// As QMenu does: hovering a submenu's row highlights it at once and opens its submenu after the
// look's delay (the front-end runs the timer, DelayElapsed), so the pointer may cross other rows
// on its way into an open submenu; a press on a submenu's row opens it at once. A release
// chooses only after a press inside the menus, so the release of the click that opened the menu
// chooses nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "behaviour/DrawnMenuPicture.h"
#include "behaviour/FrontEnd.h"
#include "behaviour/Menu.h"
#include "compositor/Picture.h"
#include "look/MenuLook.h"

enum class MenuKey { Up, Down, Left, Right, Return, Escape };

// Which of the open menus an event is in: 0 for the root, 1 for the submenu open from it.
// NoMenu for the pointer outside all of them.
inline constexpr int NoMenu = -1;

// Pixels of an open menu composed again, in that menu's own pixels.
struct MenuRedraw {
    int Level = 0;
    PixelRect Rect;
    bool operator==(const MenuRedraw&) const = default;
};

// What an event changed, for the front-end to carry out.
struct MenuUpdate {
    // The item chosen: the chain is closed; hand it to Gadget::MenuChosen.
    std::optional<MenuItem> Chosen;
    // The menus open from this level on are new, gone or of another size: the front-end takes
    // its popups down from there and shows the menus open from there (up to Depth()) afresh.
    std::optional<int> ChainFrom;
    // Composed again in menus that stay as they were shown; never a menu ChainFrom renews.
    std::vector<MenuRedraw> Redrawn;
    // Call DelayElapsed after this long, in place of any wait asked for before.
    std::optional<int> WaitMs;
};

// Where a submenu opens, in its parent's pixels: the row it opens from (an xdg_positioner's
// anchor rectangle) and the submenu's top-left corner when nothing is in the way: to the right
// of the row, top aligned with it, overlapping the parent's edge by the look's overlap. Like the
// pictures these are pixels at the look's scale; a compositor that counts in logical pixels
// takes them divided by that scale.
struct ChildPlace {
    PixelRect ParentRow;
    int Left = 0;
    int Top = 0;
    bool operator==(const ChildPlace&) const = default;
};

class DrawnMenu {
public:
    // Closed, every item unmarked and captioned as the table has it. fonts must outlive this.
    DrawnMenu(const MenuLook& look, TextFonts& fonts);
    ~DrawnMenu();

    // The look at another scale: every open menu composed again at its size.
    MenuUpdate TakeLook(const MenuLook& look);
    const MenuLook& Look() const { return painter_.Look(); }

    // The gadget's marks and captions, kept while the menu is closed too.
    MenuUpdate SetMark(MenuItem item, bool marked);
    MenuUpdate SetCaption(MenuItem item, const std::string& caption);
    bool IsMarked(MenuItem item) const { return marks_[Index(item)]; }
    const std::string& Caption(MenuItem item) const { return captions_[Index(item)]; }

    // The root alone, nothing highlighted (a chain already open is closed first).
    MenuUpdate Open();
    // Every menu closed, as when the compositor dismisses the popup (a click elsewhere).
    MenuUpdate Close();

    // How many menus are open: 0 closed, 1 the root, 2 the root and a submenu.
    int Depth() const { return static_cast<int>(chain_.size()); }
    // The menu at that level: its pixels (premultiplied, opaque), rows, highlighted row (or none)
    // and, below the root, where it opens from its parent.
    const Picture& Pixels(int level) const { return chain_.at(level).Pixels; }
    const std::vector<MenuRow>& Rows(int level) const { return chain_.at(level).Rows; }
    std::optional<int> Highlighted(int level) const;
    ChildPlace PlaceOf(int level) const;
    // The row of that menu at one of its pixels, or none (outside it).
    std::optional<int> RowAt(int level, int x, int y) const;
    PixelRect RowRect(int level, int row) const;

    // The pointer, at (x, y) of the menu at level, or NoMenu when it is over none of them.
    MenuUpdate PointerMoved(int level, int x, int y);
    MenuUpdate PointerPressed(int level, int x, int y);
    MenuUpdate PointerReleased(int level, int x, int y);
    // A key, for the innermost open menu.
    MenuUpdate KeyPressed(MenuKey key);
    // The wait a hover asked for is over: the submenu of the row hovered opens (or the one open
    // closes, the pointer having moved on to an item).
    MenuUpdate DelayElapsed();

private:
    struct Shown {
        int Submenu = NoSubmenu;
        std::vector<MenuRow> Rows;
        Picture Pixels;
        int Highlighted = -1;
        int ParentRow = -1;  // the parent's row it opened from; -1 for the root
    };
    // A hover's submenu change, waiting for the delay: the menu at Level keeps only what Row opens.
    struct PendingHover {
        int Level = 0;
        int Row = 0;
        bool operator==(const PendingHover&) const = default;
    };

    static std::size_t Index(MenuItem item) { return static_cast<std::size_t>(IndexOf(item)); }
    MenuRowState StateOf(const Shown& menu, int row) const;
    int WidthOf(const Shown& menu) const;
    // The menu's picture made again at the width its rows ask for.
    void Paint(Shown& menu) const;
    void Highlight(int level, int row, MenuUpdate& update);
    void CloseFrom(int level, MenuUpdate& update);
    void OpenSubmenu(int level, int row, bool highlightFirst, MenuUpdate& update);
    void Choose(MenuItem item, MenuUpdate& update);
    bool IsLevel(int level) const { return level >= 0 && level < Depth(); }
    // Redraws for the rows of an item, wherever it shows; a menu whose width changes is renewed.
    void ItemChanged(MenuItem item, MenuUpdate& update);

    MenuPainter painter_;
    std::array<bool, MenuItemCount> marks_{};
    std::array<std::string, MenuItemCount> captions_;
    std::vector<Shown> chain_;
    std::optional<PendingHover> pending_;
    bool pressedInside_ = false;
};

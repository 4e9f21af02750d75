#pragma once
// One menu of the popup as the core draws it: which rows it has, how wide they ask it to be, and
// each row's pixels (highlight, mark, caption, arrow, and the frame's part over it).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "behaviour/FrontEnd.h"
#include "behaviour/Menu.h"
#include "compositor/Picture.h"
#include "look/MenuLook.h"

// A row of a menu: an item the gadget acts on, or (in the root) the row that opens a submenu.
struct MenuRow {
    std::optional<MenuItem> Item;
    int Submenu = NoSubmenu;
    bool OpensSubmenu() const { return !Item; }
    bool operator==(const MenuRow&) const = default;
};

// The rows of the root (NoSubmenu) or of a submenu, top to bottom, as the Qt build has them: the
// root's submenus first, then its own items; a submenu's items in the table's order.
std::vector<MenuRow> MenuRowsOf(int submenu);

// What a row shows now.
struct MenuRowState {
    std::string_view Caption;
    MarkKind Mark = MarkKind::None;
    bool Marked = false;
    bool Highlighted = false;
    bool OpensSubmenu = false;
};

class MenuPainter {
public:
    // fonts must outlive this.
    MenuPainter(const MenuLook& look, TextFonts& fonts);
    ~MenuPainter();

    void TakeLook(const MenuLook& look);
    const MenuLook& Look() const { return look_; }

    // The menu's width that row asks for.
    int WidthFor(std::string_view caption, bool opensSubmenu) const;
    // The row's rectangle in a menu of that width.
    PixelRect RowRect(int row, int menuWidth) const;
    // The row's whole rectangle in menu composed again, the frame's part over it included.
    void DrawRow(Picture& menu, int row, const MenuRowState& state) const;

private:
    void MakeFonts();
    void DrawMark(Picture& menu, const PixelRect& rect, const MenuRowState& state) const;
    void DrawArrow(Picture& menu, const PixelRect& rect, bool highlighted) const;

    TextFonts& fonts_;
    MenuLook look_;
    std::unique_ptr<TextFont> font_;
    std::unique_ptr<TextFont> highlightedFont_;
};

/*
 * Holds the open menus as a chain, the root at level 0 and each submenu one level deeper, and each
 * with its own finished pixels. Pointer, key and timer calls change the chain and its highlights,
 * repaint the rows concerned, and return a MenuUpdate. That update names the level from which
 * menus must be shown afresh, the rectangles redrawn in the other menus, a wait to start, or the
 * item chosen. Hovering opens or closes submenus through pending_, which DelayElapsed settles once
 * the wait has passed.
 */
#include "behaviour/DrawnMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The menus from level on are shown afresh: nothing composed in them needs a redraw of its own.
void RenewFrom(int level, MenuUpdate& update)
{
    // The lowest level wins. If levels from 2 on were already to be renewed and level 1 is added,
    // the result is 1, and redraws noted for level 1 or deeper are dropped while those of level 0
    // stay.
    update.ChainFrom = std::min(update.ChainFrom.value_or(level), level);
    std::erase_if(update.Redrawn, [&](const MenuRedraw& redraw) { return redraw.Level >= *update.ChainFrom; });
}

void AddRedraw(int level, const PixelRect& rect, MenuUpdate& update)
{
    // A menu that is to be shown afresh brings all its pixels with it, so a rectangle within it
    // would be redundant, as is one already covered by an earlier redraw.
    if (rect.IsEmpty() || (update.ChainFrom && level >= *update.ChainFrom)) return;
    for (const MenuRedraw& redraw : update.Redrawn)
        if (redraw.Level == level && redraw.Rect.Contains(rect)) return;
    update.Redrawn.push_back({level, rect});
}

}  // namespace

DrawnMenu::DrawnMenu(const MenuLook& look, TextFonts& fonts) : painter_(look, fonts)
{
    for (int i = 0; i < MenuItemCount; ++i) captions_[static_cast<std::size_t>(i)] = MenuCaption(MenuItemAt(i));
}

DrawnMenu::~DrawnMenu() = default;

MenuRowState DrawnMenu::StateOf(const Shown& menu, int row) const
{
    const MenuRow& shown = menu.Rows[static_cast<std::size_t>(row)];
    const bool highlighted = row == menu.Highlighted;
    // A row that opens a submenu carries no item, so it must be answered here, before Item is
    // dereferenced below.
    if (shown.OpensSubmenu())
        return {Submenus[static_cast<std::size_t>(shown.Submenu)].Caption, MarkKind::None, false, highlighted, true};
    const MenuItem item = *shown.Item;
    return {captions_[Index(item)], EntryOf(item).Mark, marks_[Index(item)], highlighted, false};
}

int DrawnMenu::WidthOf(const Shown& menu) const
{
    int width = Look().MinimumWidth;
    for (int row = 0; row < static_cast<int>(menu.Rows.size()); ++row) {
        const MenuRowState state = StateOf(menu, row);
        width = std::max(width, painter_.WidthFor(state.Caption, state.OpensSubmenu));
    }
    return width;
}

void DrawnMenu::Paint(Shown& menu) const
{
    const int rows = static_cast<int>(menu.Rows.size());
    // The height is an exact multiple of the row height; RowAt relies on this when it divides. The
    // highlight is part of each row's state, so repainting keeps it.
    menu.Pixels = Picture(WidthOf(menu), rows * Look().RowHeight);
    for (int row = 0; row < rows; ++row) painter_.DrawRow(menu.Pixels, row, StateOf(menu, row));
}

MenuUpdate DrawnMenu::TakeLook(const MenuLook& look)
{
    MenuUpdate update;
    painter_.TakeLook(look);
    // The chain stays open with its highlights; only the pixels are made again, at the new look's
    // sizes.
    for (Shown& menu : chain_) Paint(menu);
    if (!chain_.empty()) RenewFrom(0, update);
    return update;
}

MenuUpdate DrawnMenu::SetMark(MenuItem item, bool marked)
{
    MenuUpdate update;
    if (marks_[Index(item)] == marked) return update;
    marks_[Index(item)] = marked;
    ItemChanged(item, update);
    return update;
}

MenuUpdate DrawnMenu::SetCaption(MenuItem item, const std::string& caption)
{
    MenuUpdate update;
    if (captions_[Index(item)] == caption) return update;
    captions_[Index(item)] = caption;
    ItemChanged(item, update);
    return update;
}

void DrawnMenu::ItemChanged(MenuItem item, MenuUpdate& update)
{
    // An item that is in none of the open menus needs no drawing: its stored mark or caption is
    // read when its menu is next painted.
    for (int level = 0; level < Depth(); ++level) {
        Shown& menu = chain_[static_cast<std::size_t>(level)];
        const auto shown = std::find(menu.Rows.begin(), menu.Rows.end(), MenuRow{item, NoSubmenu});
        if (shown == menu.Rows.end()) continue;
        // Only a caption can lead here, since WidthOf takes no account of marks. The whole menu is
        // painted again because every row spans its width.
        if (WidthOf(menu) != menu.Pixels.Width()) {
            // Another width moves the submenu open from it too.
            Paint(menu);
            RenewFrom(level, update);
            continue;
        }
        const int row = static_cast<int>(shown - menu.Rows.begin());
        painter_.DrawRow(menu.Pixels, row, StateOf(menu, row));
        AddRedraw(level, RowRect(level, row), update);
    }
}

MenuUpdate DrawnMenu::Open()
{
    MenuUpdate update;
    chain_.clear();
    Shown root;
    root.Submenu = NoSubmenu;
    root.Rows = MenuRowsOf(NoSubmenu);
    Paint(root);
    chain_.push_back(std::move(root));
    pending_.reset();
    // A release chooses nothing until a press has landed on the new menu, so letting go of the
    // button that opened it cannot pick an item.
    pressedInside_ = false;
    RenewFrom(0, update);
    return update;
}

MenuUpdate DrawnMenu::Close()
{
    MenuUpdate update;
    CloseFrom(0, update);
    return update;
}

std::optional<int> DrawnMenu::Highlighted(int level) const
{
    const int row = chain_.at(static_cast<std::size_t>(level)).Highlighted;
    return row < 0 ? std::nullopt : std::optional(row);
}

// The place is measured in the parent menu's own pixels. With a parent 200 wide and an overlap of
// 3, the submenu starts at 197, level with the top of the row it opened from. The root has no
// parent, so level 0 throws.
ChildPlace DrawnMenu::PlaceOf(int level) const
{
    if (level < 1 || level >= Depth()) throw std::out_of_range("No submenu is open at level " + std::to_string(level));
    const Shown& parent = chain_[static_cast<std::size_t>(level - 1)];
    const PixelRect row = RowRect(level - 1, chain_[static_cast<std::size_t>(level)].ParentRow);
    return {row, parent.Pixels.Width() - Look().SubmenuOverlap, row.Top};
}

std::optional<int> DrawnMenu::RowAt(int level, int x, int y) const
{
    if (!IsLevel(level)) return std::nullopt;
    const Shown& menu = chain_[static_cast<std::size_t>(level)];
    if (x < 0 || y < 0 || x >= menu.Pixels.Width() || y >= menu.Pixels.Height()) return std::nullopt;
    // The bounds check above keeps the result within the rows. With rows 20 high, y 39 gives row 1
    // and y 40 gives row 2.
    return y / Look().RowHeight;
}

PixelRect DrawnMenu::RowRect(int level, int row) const
{
    return painter_.RowRect(row, chain_.at(static_cast<std::size_t>(level)).Pixels.Width());
}

// A row of -1 clears the highlight. Both the row left and the row reached are redrawn, and an
// unchanged highlight adds nothing to the update.
void DrawnMenu::Highlight(int level, int row, MenuUpdate& update)
{
    Shown& menu = chain_[static_cast<std::size_t>(level)];
    const int before = menu.Highlighted;
    if (before == row) return;
    menu.Highlighted = row;
    for (const int changed : {before, row}) {
        if (changed < 0) continue;
        painter_.DrawRow(menu.Pixels, changed, StateOf(menu, changed));
        AddRedraw(level, RowRect(level, changed), update);
    }
}

void DrawnMenu::CloseFrom(int level, MenuUpdate& update)
{
    // With nothing open at that level the update stays untouched, so callers may ask for level + 1
    // without checking first.
    if (level >= Depth()) return;
    chain_.resize(static_cast<std::size_t>(level));
    // A wait begun in a menu that is now gone must not act on another menu opened later at the
    // same level. Waits in the menus that remain go on.
    if (pending_ && pending_->Level >= level) pending_.reset();
    if (level == 0) pressedInside_ = false;
    // This level now equals the chain's length, which tells the receiver that the menus from there
    // on are gone, unless a new one is pushed before the update returns.
    RenewFrom(level, update);
}

void DrawnMenu::OpenSubmenu(int level, int row, bool highlightFirst, MenuUpdate& update)
{
    pending_.reset();
    Highlight(level, row, update);
    // A submenu already open from this row is kept, with its highlight and anything open beyond
    // it.
    const bool open = level + 1 < Depth() && chain_[static_cast<std::size_t>(level + 1)].ParentRow == row;
    if (!open) {
        // Deeper menus go first, so that the child pushed below lands exactly at level + 1.
        CloseFrom(level + 1, update);
        Shown child;
        child.Submenu = chain_[static_cast<std::size_t>(level)].Rows[static_cast<std::size_t>(row)].Submenu;
        child.Rows = MenuRowsOf(child.Submenu);
        child.ParentRow = row;
        Paint(child);
        chain_.push_back(std::move(child));
        RenewFrom(level + 1, update);
    }
    // Opening by key needs a starting row in the submenu, but a row already highlighted there is
    // left alone.
    if (highlightFirst && chain_[static_cast<std::size_t>(level + 1)].Highlighted < 0) Highlight(level + 1, 0, update);
}

// The item is taken by value because closing the chain destroys the rows it was read from.
void DrawnMenu::Choose(MenuItem item, MenuUpdate& update)
{
    CloseFrom(0, update);
    update.Chosen = item;
}

MenuUpdate DrawnMenu::PointerMoved(int level, int x, int y)
{
    MenuUpdate update;
    if (chain_.empty()) return update;
    const std::optional<int> row = RowAt(level, x, y);
    if (!row) {
        // Off the menus the innermost one's highlight goes; a row with its submenu open keeps it.
        pending_.reset();
        Highlight(Depth() - 1, -1, update);
        return update;
    }
    // Reaching a submenu keeps it: the rows leading to it stay highlighted, whatever the pointer
    // crossed on its way.
    if (pending_ && pending_->Level < level) pending_.reset();
    // Each parent gets back the row its open submenu belongs to, in case the pointer highlighted
    // another one on the way.
    for (int parent = 0; parent < level; ++parent)
        Highlight(parent, chain_[static_cast<std::size_t>(parent + 1)].ParentRow, update);
    Highlight(level, *row, update);

    const bool childOpen = level + 1 < Depth();
    const bool opensSubmenu = Rows(level)[static_cast<std::size_t>(*row)].OpensSubmenu();
    // Nothing is to change if the open submenu already belongs to this row, or if none is open and
    // the row has none to open. Otherwise a wait begins, either to open this row's submenu or to
    // close the one left open from another row.
    if ((childOpen && chain_[static_cast<std::size_t>(level + 1)].ParentRow == *row) || (!childOpen && !opensSubmenu)) {
        pending_.reset();
        return update;
    }
    const PendingHover wanted{level, *row};
    // Moving within the same row returns without WaitMs, so small movements do not ask for the
    // wait again.
    if (pending_ == wanted) return update;
    pending_ = wanted;
    if (Look().SubmenuDelayMs <= 0) {
        const MenuUpdate now = DelayElapsed();
        // The renewed levels are merged before the redraws, so AddRedraw can drop rectangles those
        // levels already cover.
        if (now.ChainFrom) RenewFrom(*now.ChainFrom, update);
        for (const MenuRedraw& redraw : now.Redrawn) AddRedraw(redraw.Level, redraw.Rect, update);
        return update;
    }
    update.WaitMs = Look().SubmenuDelayMs;
    return update;
}

MenuUpdate DrawnMenu::DelayElapsed()
{
    MenuUpdate update;
    if (!pending_) return update;
    const PendingHover hover = *pending_;
    // Cleared before acting, so each wait is settled once; a timer that fires with nothing pending
    // does nothing.
    pending_.reset();
    // The highlight moved on (keys, or the pointer off the menus) since the wait began.
    if (!IsLevel(hover.Level) || chain_[static_cast<std::size_t>(hover.Level)].Highlighted != hover.Row) return update;
    if (Rows(hover.Level)[static_cast<std::size_t>(hover.Row)].OpensSubmenu())
        OpenSubmenu(hover.Level, hover.Row, false, update);
    else
        CloseFrom(hover.Level + 1, update);
    return update;
}

MenuUpdate DrawnMenu::PointerPressed(int level, int x, int y)
{
    MenuUpdate update;
    if (chain_.empty()) return update;
    // A press off every open menu closes them all and chooses nothing.
    if (!IsLevel(level)) {
        CloseFrom(0, update);
        return update;
    }
    pressedInside_ = true;
    const std::optional<int> row = RowAt(level, x, y);
    if (!row) return update;
    // A press acts at once, so a hover wait still running is dropped. On a plain row it only
    // highlights; the item is chosen on release.
    pending_.reset();
    for (int parent = 0; parent < level; ++parent)
        Highlight(parent, chain_[static_cast<std::size_t>(parent + 1)].ParentRow, update);
    if (Rows(level)[static_cast<std::size_t>(*row)].OpensSubmenu())
        OpenSubmenu(level, *row, false, update);
    else
        Highlight(level, *row, update);
    return update;
}

MenuUpdate DrawnMenu::PointerReleased(int level, int x, int y)
{
    MenuUpdate update;
    const std::optional<int> row = RowAt(level, x, y);
    // The row under the release counts, even if the press was on another one. The flag lasts until
    // the whole menu closes or is opened again.
    if (!pressedInside_ || !row) return update;
    const MenuRow& released = Rows(level)[static_cast<std::size_t>(*row)];
    if (released.OpensSubmenu())
        OpenSubmenu(level, *row, false, update);
    else
        Choose(*released.Item, update);
    return update;
}

MenuUpdate DrawnMenu::KeyPressed(MenuKey key)
{
    MenuUpdate update;
    if (chain_.empty()) return update;
    pending_.reset();
    // Keys act on the innermost menu only. A submenu opened by hovering has no highlight at first,
    // so Down starts at its first row and Up at its last.
    const int level = Depth() - 1;
    const Shown& menu = chain_.back();
    const int rows = static_cast<int>(menu.Rows.size());
    const int at = menu.Highlighted;
    switch (key) {
    // The ends wrap round. In a menu of 5 rows, Down from row 4 gives 5 % 5 = 0, and Up from row 0
    // gives 4 % 5 = 4; adding rows before the remainder keeps it from going negative.
    case MenuKey::Down: Highlight(level, at < 0 ? 0 : (at + 1) % rows, update); break;
    case MenuKey::Up: Highlight(level, at < 0 ? rows - 1 : (at + rows - 1) % rows, update); break;
    case MenuKey::Right:
    case MenuKey::Return:
        // Without a highlight neither key does anything. Right on a plain row is ignored too, as
        // only Return may choose.
        if (at < 0) break;
        if (menu.Rows[static_cast<std::size_t>(at)].OpensSubmenu())
            OpenSubmenu(level, at, true, update);
        else if (key == MenuKey::Return)
            Choose(*menu.Rows[static_cast<std::size_t>(at)].Item, update);
        break;
    case MenuKey::Left:
        // The root stays open on Left, whereas Escape at level 0 closes the whole menu. After
        // either closes a submenu, the parent's row is still highlighted and the keys carry on
        // from there.
        if (level > 0) CloseFrom(level, update);
        break;
    case MenuKey::Escape: CloseFrom(level, update); break;
    }
    return update;
}

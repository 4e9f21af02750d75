/*
 * Composes a popup menu row by row into a picture the caller supplies. A row's position in the
 * list MenuRowsOf returns is the index RowRect and DrawRow take, and the picture's width is taken
 * as given, with WidthFor telling how wide each caption wants it. DrawRow covers its whole
 * rectangle first and lays its share of the frame last, so one row can be drawn again without its
 * neighbours. Fonts are made for one ink, so a new look makes both again.
 */
#include "behaviour/DrawnMenuPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "behaviour/DrawnAboutWindow.h"
#include "behaviour/TextInBox.h"

namespace {

// The tick's corners in a box of this many pixels, scaled with the box.
constexpr double TickDesignedBox = 14.0;
constexpr PointF TickPoints[] = {{3.0, 6.0}, {5.5, 10.0}, {10.0, 2.5}};

// Stamps a square pen along the two strokes, at most a quarter pixel apart so that no gap shows,
// each stamp clipped to the box. In a 14 pixel box the scale is 1, the pen 2 pixels, and the first
// stroke, 2.5 across and 4 down, takes 16 steps.
void DrawTick(Picture& menu, const PixelRect& box, std::uint32_t ink)
{
    const double scale = box.Width / TickDesignedBox;
    const int pen = std::max(1, static_cast<int>(std::lround(1.5 * scale)));
    for (std::size_t i = 0; i + 1 < std::size(TickPoints); ++i) {
        const PointF from{box.Left + TickPoints[i].X * scale, box.Top + TickPoints[i].Y * scale};
        const PointF to{box.Left + TickPoints[i + 1].X * scale, box.Top + TickPoints[i + 1].Y * scale};
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) * 4.0));
        for (int step = 0; step <= steps; ++step) {
            const double t = steps == 0 ? 0.0 : static_cast<double>(step) / steps;
            const int x = static_cast<int>(std::floor(from.X + (to.X - from.X) * t - pen / 2.0 + 0.5));
            const int y = static_cast<int>(std::floor(from.Y + (to.Y - from.Y) * t - pen / 2.0 + 0.5));
            menu.Fill(ink, PixelRect{x, y, pen, pen}.Intersected(box));
        }
    }
}

void DrawDot(Picture& menu, const PixelRect& box, std::uint32_t ink)
{
    // The pixels whose centres lie in the circle the box holds.
    const double radius = std::min(box.Width, box.Height) / 2.0;
    const double centreX = box.Width / 2.0, centreY = box.Height / 2.0;
    for (int y = 0; y < box.Height; ++y)
        for (int x = 0; x < box.Width; ++x) {
            // In a 4 by 4 box the radius is 2: a corner pixel's centre gives 2.25 + 2.25 = 4.5,
            // over 4, and stays out, while the pixel beside it gives 0.25 + 2.25 = 2.5 and is
            // filled.
            const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
            if (dx * dx + dy * dy <= radius * radius) menu.Fill(ink, {box.Left + x, box.Top + y, 1, 1});
        }
}

}  // namespace

std::vector<MenuRow> MenuRowsOf(int submenu)
{
    std::vector<MenuRow> rows;
    if (submenu == NoSubmenu)
        for (int i = 0; i < static_cast<int>(Submenus.size()); ++i) rows.push_back(MenuRow{std::nullopt, i});
    for (const MenuEntry& entry : MenuItems)
        if (entry.Submenu == submenu) rows.push_back(MenuRow{entry.Item, NoSubmenu});
    return rows;
}

MenuPainter::MenuPainter(const MenuLook& look, TextFonts& fonts) : fonts_(fonts), look_(look) { MakeFonts(); }

MenuPainter::~MenuPainter() = default;

void MenuPainter::TakeLook(const MenuLook& look)
{
    look_ = look;
    MakeFonts();
}

void MenuPainter::MakeFonts()
{
    // Smoothed as the desktop smooths, as Qt's menus are.
    font_ = fonts_.FontFor(TextLook{look_.Font, look_.Ink, false});
    // Asked for with the same face as font_ and another ink, so WidthFor measures with font_ for
    // highlighted rows too.
    highlightedFont_ = fonts_.FontFor(TextLook{look_.Font, look_.HighlightedInk, false});
}

// Adds up the same margins DrawRow takes off, so in a menu exactly this wide the caption's box is
// as wide as its measured text.
int MenuPainter::WidthFor(std::string_view caption, bool opensSubmenu) const
{
    return look_.TextLeft + font_->Measure(caption).Width + look_.TextRightGap + (opensSubmenu ? look_.ArrowColumn : 0);
}

PixelRect MenuPainter::RowRect(int row, int menuWidth) const
{
    return {0, row * look_.RowHeight, menuWidth, look_.RowHeight};
}

void MenuPainter::DrawRow(Picture& menu, int row, const MenuRowState& state) const
{
    const PixelRect rect = RowRect(row, menu.Width()).Intersected(menu.Rect());
    if (rect.IsEmpty()) return;
    const int ring = look_.FrameWidth;
    if (state.Highlighted) {
        // The fill leaves a ring of the outline colour, and the frame drawn later covers the
        // ring's left and right sides, so the outline shows along the row's top and bottom.
        menu.Fill(OpaquePixel(look_.HighlightOutline), rect);
        menu.Fill(OpaquePixel(look_.HighlightFill),
            {rect.Left + ring, rect.Top + ring, rect.Width - 2 * ring, rect.Height - 2 * ring});
    } else {
        menu.Fill(OpaquePixel(look_.Background), rect);
    }
    DrawMark(menu, rect, state);
    const int textRight = rect.Right() - look_.TextRightGap - (state.OpensSubmenu ? look_.ArrowColumn : 0);
    const PixelRect textBox{rect.Left + look_.TextLeft, rect.Top, textRight - rect.Left - look_.TextLeft, rect.Height};
    DrawTextInBox(menu, textBox, TextAlignment::Left, state.Highlighted ? *highlightedFont_ : *font_, state.Caption);
    if (state.OpensSubmenu) DrawArrow(menu, rect, state.Highlighted);

    // The frame lies over the rows' outer edges, as Qt's menu draws it.
    const std::uint32_t frame = OpaquePixel(look_.Frame);
    menu.Fill(frame, {rect.Left, rect.Top, ring, rect.Height});
    menu.Fill(frame, {rect.Right() - ring, rect.Top, ring, rect.Height});
    if (rect.Top == 0) menu.Fill(frame, {rect.Left, 0, rect.Width, ring});
    // The row that ends at the picture's height closes the frame; a picture taller than its rows
    // would get no bottom line.
    if (rect.Bottom() == menu.Height()) menu.Fill(frame, {rect.Left, rect.Bottom() - ring, rect.Width, ring});
}

void MenuPainter::DrawMark(Picture& menu, const PixelRect& rect, const MenuRowState& state) const
{
    const std::uint32_t ink = OpaquePixel(state.Highlighted ? look_.HighlightedInk : look_.Ink);
    switch (state.Mark) {
    case MarkKind::Toggle: {
        // The box shows marked or not; only its tick tells which.
        const PixelRect box = look_.CheckBox.Translated(rect.Left, rect.Top);
        const int pen = look_.FrameWidth;
        menu.Fill(OpaquePixel(look_.CheckBoxOutline), box);
        menu.Fill(OpaquePixel(look_.CheckBoxFill),
            {box.Left + pen, box.Top + pen, box.Width - 2 * pen, box.Height - 2 * pen});
        // The box keeps its fill when the row is highlighted, so its tick keeps the plain ink as
        // well.
        if (state.Marked) DrawTick(menu, box, OpaquePixel(look_.Ink));
        return;
    }
    case MarkKind::Radio:
        if (state.Marked) DrawDot(menu, look_.RadioDot.Translated(rect.Left, rect.Top), ink);
        return;
    case MarkKind::None: return;
    }
}

void MenuPainter::DrawArrow(Picture& menu, const PixelRect& rect, bool highlighted) const
{
    const std::uint32_t ink = OpaquePixel(highlighted ? look_.HighlightedArrowInk : look_.ArrowInk);
    const PixelRect box = look_.Arrow.Translated(rect.Right(), rect.Top);
    // Widest at the middle row, one pixel at the top and bottom rows.
    const int middle = box.Height / 2;
    for (int y = 0; y < box.Height; ++y) {
        // A box 4 wide and 7 high has its middle at 3 and gets widths 1, 2, 3, 4, 3, 2, 1. In one
        // 2 wide and 9 high the end rows come to 0.4 and round to 0, hence the minimum of one
        // pixel.
        const int width =
            static_cast<int>(std::lround(box.Width * double(middle + 1 - std::abs(y - middle)) / (middle + 1)));
        menu.Fill(ink, {box.Left, box.Top + y, std::max(1, width), 1});
    }
}

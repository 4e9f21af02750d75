#include "behaviour/TextInBox.h"

#include "look/AboutWindowLook.h"

void DrawTextInBox(
    Picture& target, const PixelRect& box, TextAlignment alignment, TextFont& font, std::string_view text)
{
    const PixelRect inside = box.Intersected(target.Rect());
    if (inside.IsEmpty()) return;
    // Drawn into a view of the box alone, so a glyph reaching past its advance is cut at the edge
    // and a change of text touches no pixel outside the box.
    Picture clipped = Picture::View(target.Row(inside.Top) + inside.Left, inside.Width, inside.Height, target.Stride());
    const ExactTextExtent extent = font.MeasureExact(text);
    PointF corner = CentredCaption(box, extent.Width, extent.Height).Exact;
    if (alignment == TextAlignment::Left) corner.X = box.Left;
    if (alignment == TextAlignment::Right) corner.X = box.Left + box.Width - extent.Width;
    font.DrawAt(clipped, PointF{corner.X - inside.Left, corner.Y - inside.Top}, text);
}

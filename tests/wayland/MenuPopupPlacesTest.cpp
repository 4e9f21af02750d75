#include <gtest/gtest.h>

#include "desktop/wayland/MenuPopupPlaces.h"

namespace {

TEST(MenuPopupPlaces, TheRootOpensWithItsCornerAtThePress)
{
    EXPECT_EQ(
        RootMenuPlace(PointF{75.0, 100.0}), (PopupPlace{PixelRect{75, 100, 1, 1}, PopupPlace::Corner::TopLeft, 0, 0}));
    // A press between pixels opens at the pixel it is in.
    EXPECT_EQ(RootMenuPlace(PointF{75.75, 100.5}).Anchor, (PixelRect{75, 100, 1, 1}));
}

// The parent menu as its popup shows it (its device size at the window's scale, with or without
// the viewporter), the submenu's place in the parent's pixels, and where the compositor is asked
// to put the submenu in the parent's logical pixels.
TEST(MenuPopupPlaces, ASubmenuOpensBesideItsRowAtTheOverlapWhateverTheParentsScaling)
{
    const struct {
        const char* Name;
        int ParentWidth;  // device pixels
        int ParentHeight;
        double Scale;
        bool Viewporter;
        ChildPlace Child;
        PopupPlace Expected;
    } cases[] = {
        {"at 1", 120, 330, 1.0, true, {{0, 44, 120, 22}, 119, 44},
            {{0, 44, 120, 22}, PopupPlace::Corner::TopRight, -1, 0}},
        {"at 2 through the buffer's scale", 240, 660, 2.0, false, {{0, 88, 240, 44}, 238, 88},
            {{0, 44, 120, 22}, PopupPlace::Corner::TopRight, -1, 0}},
        {"at 2 through the viewport", 240, 660, 2.0, true, {{0, 88, 240, 44}, 238, 88},
            {{0, 44, 120, 22}, PopupPlace::Corner::TopRight, -1, 0}},
        // A row between logical pixels: the anchor covers all of it, the corner falls where the
        // submenu's does.
        {"at 1.25 through the viewport", 150, 413, 1.25, true, {{0, 55, 150, 28}, 149, 55},
            {{0, 44, 120, 23}, PopupPlace::Corner::TopRight, -1, 0}},
        // No viewporter and no whole scale: the parent shows one buffer pixel per logical pixel,
        // so its pixels are logical ones whatever the window's scale.
        {"at 1.5 unscaled", 180, 495, 1.5, false, {{0, 66, 180, 33}, 179, 66},
            {{0, 66, 180, 33}, PopupPlace::Corner::TopRight, -1, 0}},
        // An odd size at 2 cannot take the buffer's scale either.
        {"odd width at 2 unscaled", 241, 660, 2.0, false, {{0, 88, 241, 44}, 240, 88},
            {{0, 88, 241, 44}, PopupPlace::Corner::TopRight, -1, 0}},
    };
    for (const auto& c : cases) {
        const SurfaceScaling scaling = ScalingFor(c.ParentWidth, c.ParentHeight, c.Scale, c.Viewporter);
        const PopupRatio ratio = RatioOf(c.ParentWidth, c.ParentHeight, scaling);
        EXPECT_EQ(SubmenuPlace(c.Child, ratio, scaling.LogicalWidth, scaling.LogicalHeight), c.Expected) << c.Name;
        // The pointer at the anchor's middle is on the row it opens from.
        const PixelRect& anchor = c.Expected.Anchor;
        const MenuPixel middle = MenuPixelAt(anchor.Left + anchor.Width / 2.0, anchor.Top + anchor.Height / 2.0, ratio);
        EXPECT_TRUE(c.Child.ParentRow.Contains(PixelRect{middle.X, middle.Y, 1, 1})) << c.Name;
    }
}

TEST(MenuPopupPlaces, TheAnchorStaysWithinTheParent)
{
    // The last row's rounded-out edges may reach past the parent's logical size: kept inside, and
    // the submenu's corner still where the row's overlap puts it.
    const PopupPlace place = SubmenuPlace({{0, 90, 150, 35}, 149, 90}, PopupRatio{1.25, 1.25}, 119, 99);
    EXPECT_EQ(place.Anchor, (PixelRect{0, 72, 119, 27}));
    EXPECT_EQ(place.Anchor.Right() + place.OffsetX, 119);
    EXPECT_EQ(place.Anchor.Top + place.OffsetY, 72);
}

TEST(MenuPopupPlaces, APointOnAPopupIsTheMenuPixelShownThere)
{
    EXPECT_EQ(MenuPixelAt(10.5, 3.9, PopupRatio{2.0, 2.0}), (MenuPixel{21, 7}));
    EXPECT_EQ(MenuPixelAt(10.5, 3.9, PopupRatio{1.0, 1.0}), (MenuPixel{10, 3}));
    // The viewport's ratio is rarely exact: a point on a pixel's edge is that pixel.
    EXPECT_EQ(MenuPixelAt(96.0, 0.0, PopupRatio{150.0 / 120.0, 1.25}), (MenuPixel{120, 0}));
}

}  // namespace

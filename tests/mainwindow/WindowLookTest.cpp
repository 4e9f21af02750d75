// The window's first layout comes from the look it is given, not from numbers of its own.
#include <gtest/gtest.h>

#include "desktop/qt/TitlePanelView.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

QRect Rect(const PixelRect& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }

TEST(WindowLook, TheFirstLayoutIsTheLooksBoxesFontsAndColours)
{
    MainWindowLook look = ScaledLook(DesignedLook(), 1.5).MainWindow;
    look.Caption = "Gauges";
    look.Background = Colour{0, 0, 40};
    look.TitleLabel.Ink = Colour{1, 2, 3};
    look.TitleLabel.Font.Family = "DejaVu Sans";
    look.UsageLabel.Text = "17";
    look.UsageLabel.Alignment = TextAlignment::Centre;

    MainWindowHarness h(4);
    h.Look = look;
    h.Create();
    MainWindow& window = h.Window();

    EXPECT_EQ(window.geometry(), QRect(0, 0, 866, 798));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gauges"));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 0, 40));
    EXPECT_EQ(window.TitlePanel()->geometry(), Rect(look.TitlePanel));
    const DrawnTitlePanel& panel = window.PanelDrawing();
    EXPECT_EQ(panel.TitleBox(), look.TitleLabel.Box);
    EXPECT_EQ(panel.UsageBox(), look.UsageLabel.Box);
    EXPECT_EQ(panel.UsageText(), "17");
    // The band stretched over the panel, each label's face, size, ink and alignment: as Qt's labels
    // drew them, at the look's whole-pixel size as on Windows. The window's own scale is 1 here,
    // so its 50-row band is stretched to the look's 75 rows: Qt's picture label smoothed that
    // stretch, the panel takes the nearest rows, a level apart at most on a one-colour-per-row
    // band. (At the desktop's scale the band has the panel's rows and the two are the same.)
    EXPECT_LE(MaxChannelDifference(
                  PanelShown(window), PanelAsQtLabelsDrawIt(window, look, 1.0, CharacterPixels(look.TitleLabel.Font))),
        1);
}

}  // namespace

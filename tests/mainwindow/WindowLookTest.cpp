// The window's first layout comes from the look it is given, not from numbers of its own.
#include <QLabel>
#include <gtest/gtest.h>

#include "desktop/qt/about/AntialiasedLabel.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

QRect Rect(const PixelRect& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }

QColor ToColour(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }

// The caller passes the alignment as Qt flags. Every check is an EXPECT, so one mismatch does not
// hide the rest, and the caller's SCOPED_TRACE tells which label failed.
void ExpectLabel(const AntialiasedLabel* label, const PanelLabelLook& look, Qt::Alignment alignment)
{
    EXPECT_EQ(label->geometry(), Rect(look.Box));
    EXPECT_EQ(label->text().toStdString(), look.Text);
    EXPECT_EQ(label->font().family().toStdString(), look.Font.Family);
    EXPECT_EQ(label->font().pixelSize(), CharacterPixels(look.Font)) << "the look's whole pixels, as on Windows";
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ToColour(look.Ink));
    EXPECT_EQ(label->alignment(), alignment);
    EXPECT_FALSE(label->autoFillBackground());
}

TEST(WindowLook, TheFirstLayoutIsTheLooksBoxesFontsAndColours)
{
    // The scale and the values changed below set this look apart from the designed one, so a
    // number fixed in the window itself would show up.
    MainWindowLook look = ScaledLook(DesignedLook(), 1.5).MainWindow;
    look.Caption = "Gauges";
    look.Background = Colour{0, 0, 40};
    look.TitleLabel.Ink = Colour{1, 2, 3};
    look.TitleLabel.Font.Family = "DejaVu Sans";
    look.UsageLabel.Text = "17";
    look.UsageLabel.Alignment = TextAlignment::Centre;

    MainWindowHarness h(4);
    // The look must be in place before Create makes the window; Start is never called, so this is
    // the layout before any start-up.
    h.Look = look;
    h.Create();
    MainWindow& window = h.Window();

    // The designed 577 x 532 at 1.5 is 865.5 x 798, with the half pixel expected to round to 866.
    EXPECT_EQ(window.geometry(), QRect(0, 0, 866, 798));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gauges"));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 0, 40));
    EXPECT_EQ(window.TitlePanel()->geometry(), Rect(look.TitlePanel));
    auto* picture = window.TitlePanel()->findChild<QLabel*>(QStringLiteral("titlePicture"));
    ASSERT_NE(picture, nullptr);
    // A child's geometry is relative to its parent, so a picture filling the panel starts at (0,
    // 0).
    EXPECT_EQ(picture->geometry(), QRect(0, 0, look.TitlePanel.Width, look.TitlePanel.Height));
    {
        SCOPED_TRACE("title");
        ExpectLabel(window.TitleLabel(), look.TitleLabel, Qt::AlignLeft | Qt::AlignVCenter);
    }
    {
        SCOPED_TRACE("usage");
        ExpectLabel(window.UsageLabel(), look.UsageLabel, Qt::AlignCenter);
    }
}

}  // namespace

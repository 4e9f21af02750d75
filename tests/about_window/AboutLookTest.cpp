// The window is built from the look it is given, not from numbers of its own: a look twice the
// design's size, with a notice and colours of its own, shows as such.
#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include "desktop/qt/about/AboutControls.h"
#include "desktop/qt/about/AboutWindow.h"
#include "tests/about/FakeProcessor.h"

namespace {

// Scaling comes first, so sizes are doubled while the colours and words set afterwards are used as
// written. The changed controls are found by name; the others keep the design's text and colour.
AboutWindowLook ChangedLook()
{
    AboutWindowLook look = ScaledLook(DesignedLook(), 2.0).AboutWindow;
    look.Caption = "About the gauges";
    look.Background = Colour{10, 20, 30};
    look.PressedFill = Colour{90, 0, 0};
    for (AboutControlLook& control : look.Controls) {
        if (control.Name == "noticeLabel") control.Text = "A notice of another length";
        if (control.Name == "termsLink") control.Ink = Colour{1, 2, 3};
        if (control.Name == "okOutline") control.Ink = Colour{200, 100, 50};
    }
    return look;
}

TEST(AboutWindowLook, EveryControlTakesItsBoxFontTextAndColourFromTheLook)
{
    FakeProcessor processor;
    const AboutWindowLook look = ChangedLook();
    // The launcher may be null here because the test clicks no link. The one monitor is large
    // enough for the doubled window.
    AboutWindow form(AboutServices{&processor, nullptr,
                         [] {
                             return MonitorSet{{PixelRect{0, 0, 3840, 2160}}, 0};
                         },
                         [] { return QPoint(10, 10); }},
        nullptr, look);

    EXPECT_EQ(form.size(), QSize(look.ClientWidth, look.ClientHeight));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About the gauges"));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(10, 20, 30));

    // This loop has to run before show(), because showing replaces the words of the three value
    // labels with measured ones, which would no longer match the look.
    for (const AboutControlLook& control : look.Controls) {
        SCOPED_TRACE(control.Name);
        auto* widget = form.findChild<QWidget*>(QString::fromStdString(control.Name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pos(), QPoint(control.Box.Left, control.Box.Top));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text().toStdString(), control.Text);
            EXPECT_EQ(label->font().pixelSize(), control.Font.Size);
            EXPECT_EQ(label->font().underline(), control.Font.Underline);
            EXPECT_EQ(label->palette().color(QPalette::WindowText),
                QColor(control.Ink.Red, control.Ink.Green, control.Ink.Blue));
            // A label is sized by its text, so only the position of its box is compared, and the
            // size check below is skipped.
            continue;
        }
        EXPECT_EQ(widget->size(), QSize(control.Box.Width, control.Box.Height));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text().toStdString(), control.Text);
            EXPECT_EQ(button->font().pixelSize(), control.Font.Size);
            EXPECT_EQ(button->font().bold(), control.Font.Weight == FontWeight::Bold);
        }
        if (auto* outline = qobject_cast<OutlineShape*>(widget)) {
            EXPECT_EQ(outline->PenColour(), QColor(control.Ink.Red, control.Ink.Green, control.Ink.Blue));
        }
    }

    // The pictures fill their larger boxes.
    form.show();
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(600, 87), QColor(0x11, 0x24, 0x39)) << "the band's last row, 88 high";
    // The design puts the outline's corner at 251, 256, which doubles to 502, 512; the colour is
    // the ink ChangedLook gave to okOutline.
    EXPECT_EQ(shot.pixelColor(502, 512), QColor(200, 100, 50)) << "the outline at its doubled corner";

    // Shown held, the button fills inside its frame with the look's colour.
    auto* ok = form.findChild<FlatButton*>(QStringLiteral("okButton"));
    ASSERT_NE(ok, nullptr);
    // Sets the held look directly, with no mouse event, so this part tests the painting alone.
    ok->ShowPressed(true);
    const QImage pressed = form.grab().toImage();
    // Three pixels in on both axes lies past the frame. The picture had to be grabbed anew, since
    // shot still holds the button at rest.
    EXPECT_EQ(pressed.pixelColor(ok->x() + 3, ok->y() + 3), QColor(90, 0, 0));
}

}  // namespace

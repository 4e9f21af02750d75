// The window is built from the look it is given, not from numbers of its own: a look twice the
// design's size, with a notice and colours of its own, shows as such.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "desktop/qt/about/AboutWindow.h"
#include "tests/about/FakeProcessor.h"

namespace {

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
    AboutWindow form(AboutServices{&processor, nullptr,
                         [] {
                             return MonitorSet{{PixelRect{0, 0, 3840, 2160}}, 0};
                         },
                         [] { return QPoint(10, 10); }},
        nullptr, look);

    EXPECT_EQ(form.size(), QSize(look.ClientWidth, look.ClientHeight));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About the gauges"));

    const DrawnAboutWindow& drawing = form.Drawing();
    for (std::size_t index = 0; index < look.Controls.size(); ++index) {
        const AboutControlLook& control = look.Controls[index];
        SCOPED_TRACE(control.Name);
        const PixelRect& box = drawing.Box(index);
        EXPECT_EQ(QPoint(box.Left, box.Top), QPoint(control.Box.Left, control.Box.Top));
        if (control.Kind == AboutControlKind::Label || control.Kind == AboutControlKind::Link) {
            EXPECT_EQ(drawing.Text(index), control.Text);
            // As large as a label of the look's font takes for the text.
            QLabel sized;
            sized.setFont(ToQFont(control.Font));
            sized.setText(QString::fromStdString(control.Text));
            EXPECT_EQ(QSize(box.Width, box.Height), sized.sizeHint());
            continue;
        }
        EXPECT_EQ(QSize(box.Width, box.Height), QSize(control.Box.Width, control.Box.Height));
    }

    form.show();
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(400, 300), QColor(10, 20, 30)) << "the look's background";
    // The pictures fill their larger boxes.
    EXPECT_EQ(shot.pixelColor(600, 87), QColor(0x11, 0x24, 0x39)) << "the band's last row, 88 high";
    EXPECT_EQ(shot.pixelColor(502, 512), QColor(200, 100, 50)) << "the outline at its doubled corner";
    // The emblem's black ground is left out: the window's own background shows at its corner.
    const PixelRect emblem = look.Control("emblem").Box;
    EXPECT_EQ(shot.pixelColor(emblem.Left, emblem.Top + emblem.Height - 1), QColor(10, 20, 30));
    EXPECT_NE(shot.pixelColor(emblem.Left + emblem.Width / 2, emblem.Top + emblem.Height / 2), QColor(10, 20, 30));
    // A link in the look's own colour: its underline's pixels carry it.
    const PixelRect terms = form.Drawing().Box(form.Drawing().IndexOf("termsLink"));
    bool inked = false;
    for (int y = terms.Top; y < terms.Top + terms.Height; ++y)
        inked = inked || shot.pixelColor(terms.Left + terms.Width / 2, y) == QColor(1, 2, 3);
    EXPECT_TRUE(inked);

    // Held, the button fills inside its frame with the look's colour.
    const PixelRect ok = look.Control("okButton").Box;
    const QPoint inside = form.mapToGlobal(QPoint(ok.Left + 3, ok.Top + 3));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(form.mapFromGlobal(inside)), QPointF(inside), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    EXPECT_EQ(form.grab().toImage().pixelColor(ok.Left + 3, ok.Top + 3), QColor(90, 0, 0));
}

}  // namespace

/*
 * Drives a real window with made-up services: a fake processor supplies the measurements, a fake
 * launcher logs the addresses, and the desktop and the pointer are plain fixture fields. The
 * layout tests look at controls of a window not yet shown, the drawing tests grab the window and
 * compare single pixels, and the rest show it, send mouse events and look at its position, its
 * visibility or the launcher's log. Coordinates in a grab are the window's own, so they line up
 * with the places in the layout table.
 */
#include "desktop/qt/about/AboutWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "about/ProcessorProbe.h"
#include "tests/about/FakeProcessor.h"
#include "desktop/qt/about/AboutControls.h"
#include "app/SiteAddress.h"
#include "linux/SystemPageLauncher.h"

namespace {

// Logs both ways of opening a page in one list, each with its own prefix, so a test sees which was
// tried and in what order. Setting BrowserStarts to false makes the first way fail.
class FakeLauncher : public PageLauncher {
public:
    std::vector<std::string> Started;
    bool BrowserStarts = true;
    bool StartBrowser(const std::string& address) override
    {
        Started.push_back("browser " + address);
        return BrowserStarts;
    }
    bool OpenWithDesktop(const std::string& address) override
    {
        Started.push_back("desktop " + address);
        return true;
    }
};

// The order of the fields matters: the window is given pointers to the processor and the launcher
// and lambdas that read the desktop and the pointer, so it is declared last, built after them and
// destroyed before them.
class AboutWindowTest : public ::testing::Test {
protected:
    FakeProcessor processor;
    FakeLauncher launcher;
    MonitorSet desktop{{PixelRect{0, 0, 1920, 1080}}, 0};
    QPoint pointer{100, 100};
    // The lambdas read the fields at the time of the call, so a test can still change the desktop
    // or the pointer after the window is built, as long as it does so before show().
    AboutWindow form{AboutServices{&processor, &launcher, [this] { return desktop; }, [this] { return pointer; }}};

    // findChild looks only below the window, so the window's own name is compared first; that lets
    // a case name "aboutWindow" like a control. An unknown name records a failure and gives null.
    QWidget* Control(const char* name)
    {
        if (form.objectName() == QLatin1String(name)) return &form;
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The cast is not checked, so the name must be that of a label.
    QString Text(const char* name) { return static_cast<QLabel*>(Control(name))->text(); }

    // Sends the event as the display would: the pointer at `global`, reported in the control's
    // coordinates.
    static void Send(QWidget* control, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The local position is worked out at each send, because a drag moves the window under the
        // pointer and the same global point then has other local coordinates. sendEvent delivers
        // at once and does not take ownership, so the event can live on the stack.
        QMouseEvent event(type, QPointF(control->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
    static void Press(QWidget* c, QPoint g, Qt::MouseButton b = Qt::LeftButton)
    {
        // On a press, Qt counts the button just pressed among those held, so it is passed twice.
        Send(c, QEvent::MouseButtonPress, g, b, b);
    }
    static void MoveTo(QWidget* c, QPoint g, Qt::MouseButtons held = Qt::LeftButton)
    {
        // A move is caused by no button, so the button is NoButton and only the held ones are
        // told.
        Send(c, QEvent::MouseMove, g, Qt::NoButton, held);
    }
    static void Release(
        QWidget* c, QPoint g, Qt::MouseButton b = Qt::LeftButton, Qt::MouseButtons stillHeld = Qt::NoButton)
    {
        // On a release, the button let go is no longer among the held ones; stillHeld names the
        // others that remain down.
        Send(c, QEvent::MouseButtonRelease, g, b, stillHeld);
    }
};

// ---- layout

struct ControlCase {
    // One row of the layout table. When Text is null only Place is compared, and the font, colour
    // and cursor fields are left at zero or false.
    const char* Name;
    QRect Place;       // for auto-sized labels only the top-left counts
    const char* Text;  // nullptr: not a text control
    int PixelSize;
    bool Bold;
    bool Underline;
    QRgb Colour;
    bool Link;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.Name; }

class AboutLayoutTest : public AboutWindowTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(AboutLayoutTest, ControlStandsAtItsPlaceWithItsLook)
{
    const ControlCase& c = GetParam();
    QWidget* control = Control(c.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->pos(), c.Place.topLeft());
    if (!c.Text) {
        EXPECT_EQ(control->size(), c.Place.size());
        // Pictures and shapes have no text, so the font and cursor checks below do not apply to
        // them.
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_EQ(label->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(label->size(), label->sizeHint()) << "a label takes the size of its text";
        EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), c.Colour);
        EXPECT_FALSE(label->autoFillBackground()) << "labels let the window show through";
    } else {
        auto* button = qobject_cast<QAbstractButton*>(control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(button->size(), c.Place.size());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText).rgb(), c.Colour);
    }
    const QFont font = control->font();
    // QFont::family() gives the family that was asked for and not the one found, so this holds on
    // a machine without the font too.
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(font.pixelSize(), c.PixelSize);
    EXPECT_EQ(font.bold(), c.Bold);
    EXPECT_EQ(font.underline(), c.Underline);
    EXPECT_EQ(control->cursor().shape(), c.Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The top byte is 0xFF because QColor::rgb() returns an opaque value, and the comparison covers
// all 32 bits.
constexpr QRgb Gray = 0xFF4F5151, Link = 0xFF4477C4, Orange = 0xFFDB8B33;

// The three value labels are expected to carry their own names as text, since the window has not
// been shown and nothing has been measured. The outline and the button share one rectangle, the
// frame being drawn by the one and the words by the other.
INSTANTIATE_TEST_SUITE_P(Controls, AboutLayoutTest,
    ::testing::Values(ControlCase{"noticeLabel", {104, 101, 0, 0}, "Copyright (C) 2026 Velkora. All rights reserved.",
                          12, false, false, Gray, false},
        ControlCase{"emblem", {22, 72, 48, 48}, nullptr, 0, false, false, 0, false},
        ControlCase{"websiteLink", {19, 150, 0, 0}, "Website", 12, false, true, Link, true},
        ControlCase{"termsLink", {26, 182, 0, 0}, "Terms", 12, false, true, Link, true},
        ControlCase{"contactLink", {22, 214, 0, 0}, "Contact", 12, false, true, Link, true},
        ControlCase{"titleLabel", {104, 72, 0, 0}, "Sorvane  1.20", 19, false, false, 0xFF247D9F, false},
        ControlCase{"brandCaption", {104, 150, 0, 0}, "CPU Brand: ", 12, false, false, Gray, false},
        ControlCase{"brandValue", {194, 150, 0, 0}, "brandValue", 12, true, false, Orange, false},
        ControlCase{"typeCaption", {104, 182, 0, 0}, "CPU Type:", 12, false, false, Gray, false},
        ControlCase{"typeValue", {194, 182, 0, 0}, "typeValue", 12, true, false, Orange, false},
        ControlCase{"speedCaption", {104, 214, 0, 0}, "CPU Speed:", 12, false, false, Gray, false},
        ControlCase{"speedValue", {194, 214, 0, 0}, "speedValue", 12, true, false, Orange, false},
        ControlCase{"okOutline", {251, 256, 68, 33}, nullptr, 0, false, false, 0, false},
        ControlCase{"okButton", {251, 256, 68, 33}, "OK", 13, true, false, Gray, false},
        ControlCase{"titleBand", {0, 0, 569, 44}, nullptr, 0, false, false, 0, false},
        ControlCase{"bandCaption", {12, 12, 0, 0}, "About", 16, false, false, 0xFFAEAFBD, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutWindowTest, WindowIsABorderlessBlackPanelAboveOthersStackedBackToFront)
{
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(form.size(), QSize(569, 320));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.isVisible()) << "created hidden";

    // Qt keeps child widgets in stacking order, the last one on top. The order matters where
    // controls overlap: okButton must lie over okOutline, and bandCaption over titleBand, or it
    // would be hidden.
    const std::vector<const char*> backToFront{"noticeLabel", "emblem", "websiteLink", "termsLink", "contactLink",
        "titleLabel", "brandCaption", "brandValue", "typeCaption", "typeValue", "speedCaption", "speedValue",
        "okOutline", "okButton", "titleBand", "bandCaption"};
    std::vector<std::string> stacked;
    // children() may also hold objects that are not widgets, and these have no place in the
    // stacking.
    for (QObject* child : form.children())
        if (child->isWidgetType()) stacked.push_back(child->objectName().toStdString());
    EXPECT_EQ(stacked, std::vector<std::string>(backToFront.begin(), backToFront.end()));

    // The notice is ours to word; it must stay on the window at its place.
    QWidget* notice = Control("noticeLabel");
    EXPECT_LE(notice->geometry().right(), 104 + 330);
}

TEST_F(AboutWindowTest, ShownWindowDrawsBandEmblemKeyedOutAndOutlinedButton)
{
    form.show();
    const QImage shot = form.grab().toImage();
    // The band is stretched over the full width, dark blue from top to bottom.
    EXPECT_EQ(shot.pixelColor(300, 0), QColor(0x1D, 0x3F, 0x65));
    // The band is 44 rows high, so row 43 is its last and row 44 already shows the window's black.
    EXPECT_EQ(shot.pixelColor(300, 43), QColor(0x11, 0x24, 0x39));
    // Column 568 is the last of 569, so a blue pixel there shows that the band reaches the right
    // edge.
    EXPECT_EQ(shot.pixelColor(568, 20).blue() > 0x30, true);
    EXPECT_EQ(shot.pixelColor(300, 44), QColor(Qt::black));
    // The outline's ring, nothing inside its corner.
    EXPECT_EQ(shot.pixelColor(251, 256), QColor(0x56, 0x58, 0x61));
    // The far corner is 251 + 68 - 1 = 318 and 256 + 33 - 1 = 288; one pixel further, at 319, 289,
    // the background must show again.
    EXPECT_EQ(shot.pixelColor(318, 288), QColor(0x56, 0x58, 0x61));
    EXPECT_EQ(shot.pixelColor(253, 258), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(319, 289), QColor(Qt::black));

    auto* emblem = static_cast<AboutImage*>(Control("emblem"));
    // The emblem is 48 pixels high, so 0, 47 is its bottom-left pixel, the very one whose colour
    // is keyed out.
    EXPECT_EQ(emblem->Picture().pixelColor(0, 47).alpha(), 0) << "the emblem's black is not drawn";
}

// A small picture and the alpha expected for each of its pixels, both in the same order.
struct KeyCase {
    const char* Name;
    std::vector<QRgb> Pixels;  // 3 x 2, row by row; bottom-left is index 3
    std::vector<int> Alphas;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.Name; }

class KeyOutTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyOutTest, OnlyTheBottomLeftColourTurnsTransparent)
{
    const KeyCase& c = GetParam();
    QImage picture(3, 2, QImage::Format_ARGB32);
    // Index i becomes column i % 3 and row i / 3, so index 3 is 0, 1: the bottom-left pixel that
    // sets the key.
    for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, c.Pixels[i]);
    const QImage keyed = KeyOutBottomLeftColour(picture);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(qAlpha(keyed.pixel(i % 3, i / 3)), c.Alphas[i]) << "pixel " << i;
        // Pixels that stay must keep their exact colour. For those turned transparent only the
        // alpha counts.
        if (c.Alphas[i] == 255) {
            EXPECT_EQ(keyed.pixel(i % 3, i / 3), c.Pixels[i]) << "pixel " << i;
        }
    }
}

// The match is exact: with a black key, 0xFF000001 is one step of blue away and stays opaque, and
// with a red key 0xFFFE0000 stays as well. The second case also shows that black is not special,
// as the key comes from the picture.
INSTANTIATE_TEST_SUITE_P(Pictures, KeyOutTest,
    ::testing::Values(KeyCase{"BlackKey", {0xFF000000, 0xFFFFFFFF, 0xFF000001, 0xFF000000, 0xFF102030, 0xFF000000},
                          {0, 255, 255, 0, 255, 0}},
        KeyCase{"RedKeyLeavesBlack", {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF000000, 0xFFFE0000},
            {255, 0, 0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- showing: the behaviour decides, the window must carry it out

TEST_F(AboutWindowTest, ShowingFillsTheValueLabelsBeforeTheWindowAppears)
{
    std::vector<bool> visibleWhileMeasuring;
    // The fake processor calls this from Sleep, in the middle of a measurement, so it sees the
    // window's state while show() is still at work.
    processor.OnSleep = [&] { visibleWhileMeasuring.push_back(form.isVisible()); };

    form.show();
    EXPECT_EQ(Text("brandValue"), QStringLiteral("Fake Core 9000 @ 2.40GHz"));
    EXPECT_EQ(Text("typeValue"), QStringLiteral("4 cores,  64 bits processor"));
    EXPECT_EQ(Text("speedValue"), QStringLiteral("2400 MHz  (estimated)"));
    for (const char* name : {"brandValue", "typeValue", "speedValue"})
        EXPECT_EQ(Control(name)->size(), Control(name)->sizeHint()) << name << " follows its new text";
    // Without this check the loop below would pass even if nothing had been measured.
    EXPECT_FALSE(visibleWhileMeasuring.empty());
    for (bool visible : visibleWhileMeasuring) EXPECT_FALSE(visible);
    EXPECT_TRUE(form.isVisible());

    // A plain hide() and show() pass through the behaviour too: measured afresh.
    processor.TicksPerRead = 1'000'000'000;
    // The counter now advances by 1000000000 per read, and divided by 500000 that is 2000 MHz; the
    // old 2400 would mean that the first result was kept.
    form.hide();
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(Text("speedValue"), QStringLiteral("2000 MHz  (estimated)"));
}

TEST_F(AboutWindowTest, FirstShowingCentresOnTheDesktopItIsGiven)
{
    // The pointer on a monitor left of the primary one: the monitor's corner is not the origin.
    desktop = MonitorSet{{PixelRect{0, 0, 1920, 1080}, PixelRect{-1280, 0, 1280, 1024}}, 0};
    // The point lies in the second monitor, which spans -1280 to -1 across, although the first is
    // the primary one.
    pointer = QPoint(-5, 500);
    form.show();
    // Across, 1280 - 569 leaves 711, and half of it is cut to 355; down, 1024 - 320 leaves 704,
    // and half is 352. Both count from the monitor's corner at -1280, 0.
    EXPECT_EQ(form.pos(), QPoint(-1280 + 355, 352));
}

// ---- dragging

struct DragCase {
    const char* Control;
    QPoint Local;
    Qt::MouseButton Button;
    bool Drags;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.Control; }

class AboutDragTest : public AboutWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AboutDragTest, PressThenMoveFollowsThePointerOnlyFromDragSurfaces)
{
    const DragCase& c = GetParam();
    form.show();
    const QPoint start = form.pos();
    QWidget* control = Control(c.Control);
    // This local hides the fixture's field of the same name, which stays at 100, 100. The window
    // can follow the drag only by the positions in the events.
    const QPoint pointer = control->mapToGlobal(c.Local);

    Press(control, pointer, c.Button);
    EXPECT_EQ(form.Behaviour().Dragging(), c.Drags);
    MoveTo(control, pointer + QPoint(30, 20), c.Button);
    // Both moves are measured from the press, so the window ends 40 right and 15 up from its
    // start. Adding the moves up would wrongly give 70 and 5.
    MoveTo(control, pointer + QPoint(40, -15), c.Button);
    Release(control, pointer + QPoint(40, -15), c.Button);

    EXPECT_EQ(form.pos(), c.Drags ? start + QPoint(40, -15) : start);
    EXPECT_FALSE(form.Behaviour().Dragging());
    EXPECT_TRUE(form.isVisible());
}

// Only the window's bare surface, the emblem and the band drag, and only with the left button. A
// label lying on the band, such as bandCaption, does not pass its press on to the band.
INSTANTIATE_TEST_SUITE_P(Surfaces, AboutDragTest,
    ::testing::Values(DragCase{"aboutWindow", {400, 150}, Qt::LeftButton, true},
        DragCase{"emblem", {10, 10}, Qt::LeftButton, true}, DragCase{"titleBand", {300, 20}, Qt::LeftButton, true},
        DragCase{"aboutWindow", {400, 150}, Qt::RightButton, false},
        DragCase{"titleBand", {300, 20}, Qt::RightButton, false}, DragCase{"titleLabel", {5, 5}, Qt::LeftButton, false},
        DragCase{"bandCaption", {5, 5}, Qt::LeftButton, false}, DragCase{"brandValue", {5, 5}, Qt::LeftButton, false},
        DragCase{"websiteLink", {5, 5}, Qt::LeftButton, false}, DragCase{"okButton", {5, 5}, Qt::LeftButton, false}),
    [](const auto& info) {
        // The button is part of the name because aboutWindow and titleBand each occur twice, and
        // GoogleTest needs a unique name for each case.
        return std::string(info.param.Control) + (info.param.Button == Qt::LeftButton ? "Left" : "Right");
    });

TEST_F(AboutWindowTest, ReleasingAnyButtonEndsTheDrag)
{
    form.show();
    const QPoint start = form.pos();
    const QPoint pointer = form.mapToGlobal(QPoint(400, 150));
    Press(&form, pointer);
    // The right button is let go while the left one is still held, and that alone must end the
    // drag.
    Release(&form, pointer, Qt::RightButton, Qt::LeftButton);
    EXPECT_FALSE(form.Behaviour().Dragging());
    // The left button is still reported as held, so a drag that had not ended would move the
    // window here.
    MoveTo(&form, pointer + QPoint(25, 25));
    EXPECT_EQ(form.pos(), start);
}

// ---- hiding and links

TEST_F(AboutWindowTest, OkAndCloseRequestHideWithoutDestroying)
{
    // A QPointer turns null when its object is destroyed, so it shows later whether hiding has
    // deleted the window.
    QPointer<AboutWindow> alive(&form);
    form.show();
    QWidget* ok = Control("okButton");
    const QPoint centre = ok->mapToGlobal(ok->rect().center());
    Press(ok, centre);
    Release(ok, centre);
    EXPECT_FALSE(form.isVisible());

    form.show();
    ASSERT_TRUE(form.isVisible());
    // Accepted rather than refused, so an application-wide close at quit is not held up.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    // Gives queued events a chance to run before the window is checked to be still there.
    QApplication::processEvents();
    EXPECT_FALSE(alive.isNull());

    form.show();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AboutWindowTest, OkDrawsItsPressedFillOnlyWhileHeldOverIt)
{
    form.show();
    QWidget* ok = Control("okButton");
    const QPoint centre = ok->mapToGlobal(ok->rect().center());
    const QColor fill(0x18, 0x18, 0x18);
    // Each call grabs the window anew, so it shows the button's state at that moment. The button
    // starts at 251, 256, which makes 252, 257 the first pixel inside its frame and 317, 287 the
    // last.
    const auto pixel = [this](int x, int y) { return form.grab().toImage().pixelColor(x, y); };

    Press(ok, centre);
    EXPECT_EQ(pixel(252, 257), fill) << "just inside the frame";
    EXPECT_EQ(pixel(317, 287), fill);
    EXPECT_EQ(pixel(251, 256), QColor(0x56, 0x58, 0x61)) << "the frame itself stays";
    // The button is 33 high, so 60 below its centre is well outside it while the mouse button
    // stays down.
    MoveTo(ok, centre + QPoint(0, 60));
    EXPECT_EQ(pixel(252, 257), QColor(Qt::black)) << "slid off: at rest";
    // Sliding back without letting go brings the fill back, as the press is still on.
    MoveTo(ok, centre);
    EXPECT_EQ(pixel(252, 257), fill);
    Release(ok, centre + QPoint(0, 60));
    EXPECT_EQ(pixel(252, 257), QColor(Qt::black));
    EXPECT_TRUE(form.isVisible()) << "released off the button";
}

struct LinkCase {
    const char* Label;
    std::string_view Page;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.Label; }

class AboutLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinkTest, ClickOpensItsPageAndTheWindowStays)
{
    form.show();
    QWidget* link = Control(GetParam().Label);
    const QPoint inside = link->mapToGlobal(QPoint(3, 3));

    // Pressed, then released off the link: no click.
    Press(link, inside);
    // The release still goes to the link, as Qt sends it to the control that was pressed, but its
    // position lies outside the label.
    Release(link, inside + QPoint(0, 40));
    EXPECT_TRUE(launcher.Started.empty());

    Press(link, inside);
    Release(link, inside);
    const std::string address = SiteAddress(GetParam().Page);
    // The list holds one entry only: once a browser has started, the desktop's handler must not be
    // asked as well, or the page would open twice.
    EXPECT_EQ(launcher.Started, std::vector<std::string>{"browser " + address});
    EXPECT_TRUE(form.isVisible());

    // With no browser to start, the same address goes on to the desktop's handler.
    launcher.Started.clear();
    // The log was emptied first, so the comparison below sees the second click alone: the failed
    // browser start and then the desktop, both with the same address.
    launcher.BrowserStarts = false;
    Press(link, inside);
    Release(link, inside);
    EXPECT_EQ(launcher.Started, (std::vector<std::string>{"browser " + address, "desktop " + address}));
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
    ::testing::Values(
        LinkCase{"websiteLink", ""}, LinkCase{"termsLink", "/terms.htm"}, LinkCase{"contactLink", "/contact.htm"}),
    [](const auto& info) { return std::string(info.param.Label); });

}  // namespace

#include "desktop/qt/about/AboutWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "about/ProcessorProbe.h"
#include "tests/about/FakeProcessor.h"
#include "desktop/qt/Artwork.h"
#include "app/SiteAddress.h"
#include "linux/SystemPageLauncher.h"

namespace {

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

class AboutWindowTest : public ::testing::Test {
protected:
    FakeProcessor processor;
    FakeLauncher launcher;
    MonitorSet desktop{{PixelRect{0, 0, 1920, 1080}}, 0};
    QPoint pointer{100, 100};
    AboutWindow form{AboutServices{&processor, &launcher, [this] { return desktop; }, [this] { return pointer; }}};

    std::size_t Index(const char* name) const { return form.Drawing().IndexOf(name); }
    // Where the control stands in the window now, or the whole window for its own name.
    QRect Box(const char* name) const
    {
        if (form.objectName() == QLatin1String(name)) return form.rect();
        return ToQRect(form.Drawing().Box(Index(name)));
    }
    QString Text(const char* name) const { return QString::fromStdString(form.Drawing().Text(Index(name))); }
    // A point of the control, on the desktop.
    QPoint At(const char* name, QPoint local) const { return form.mapToGlobal(Box(name).topLeft() + local); }

    // Sends the event as the display would: the pointer at `global`, reported in the window's
    // coordinates.
    void Send(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(form.mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(&form, &event);
    }
    void Press(QPoint g, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, g, b, b); }
    void MoveTo(QPoint g, Qt::MouseButtons held = Qt::LeftButton) { Send(QEvent::MouseMove, g, Qt::NoButton, held); }
    void Release(QPoint g, Qt::MouseButton b = Qt::LeftButton, Qt::MouseButtons stillHeld = Qt::NoButton)
    {
        Send(QEvent::MouseButtonRelease, g, b, stillHeld);
    }
};

// ---- layout

struct ControlCase {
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

// The text as a Qt label of that font and colour draws it over what lies beneath: the place,
// size, face, weight, underline and colour the window's texts have always had.
QImage AsAQtLabelDrawsIt(const QString& text, const QFont& font, QRgb colour, const QImage& beneath)
{
    QLabel label;
    label.setFont(font);
    label.setText(text);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label.setPalette(palette);
    label.setAttribute(Qt::WA_TranslucentBackground);
    label.adjustSize();
    QImage drawn = beneath.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    label.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn.convertToFormat(QImage::Format_RGB32);
}

TEST_P(AboutLayoutTest, ControlStandsAtItsPlaceWithItsLook)
{
    const ControlCase& c = GetParam();
    const QRect box = Box(c.Name);
    EXPECT_EQ(box.topLeft(), c.Place.topLeft());
    // Hovering shows the hand over a link, the arrow elsewhere.
    MoveTo(At(c.Name, QPoint(2, 2)), Qt::NoButton);
    EXPECT_EQ(form.cursor().shape(), c.Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!c.Text || std::string_view(c.Name) == "okButton") {
        EXPECT_EQ(box.size(), c.Place.size());
        if (!c.Text) return;
    }
    EXPECT_EQ(Text(c.Name), QString::fromUtf8(c.Text));

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(c.PixelSize);
    font.setBold(c.Bold);
    font.setUnderline(c.Underline);
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (std::string_view(c.Name) == "okButton") {
        // The caption centred in the button, between pixels as Qt places it.
        const QFontMetricsF metrics(font);
        QImage expected = shot.copy(box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(c.Colour));
        painter.drawText(QPointF((box.width() - metrics.horizontalAdvance(QStringLiteral("OK"))) / 2.0,
                             (box.height() - metrics.height()) / 2.0 + metrics.ascent()),
            QStringLiteral("OK"));
        painter.end();
        const QRect inside = QRect(QPoint(0, 0), box.size()).adjusted(1, 1, -1, -1);  // the outline's ring aside
        EXPECT_EQ(shot.copy(box).copy(inside), expected.convertToFormat(QImage::Format_RGB32).copy(inside));
        return;
    }
    QLabel sized;
    sized.setFont(font);
    sized.setText(QString::fromUtf8(c.Text));
    EXPECT_EQ(box.size(), sized.sizeHint()) << "a label takes the size of its text";

    // What lies beneath: the same window without this text.
    AboutWindowLook look = ScreenLook().AboutWindow;
    look.Controls[Index(c.Name)].Text.clear();
    AboutWindow bare(
        AboutServices{&processor, &launcher, [this] { return desktop; }, [this] { return pointer; }}, nullptr, look);
    const QImage beneath = bare.grab().toImage().copy(box);
    EXPECT_EQ(shot.copy(box), AsAQtLabelDrawsIt(QString::fromUtf8(c.Text), font, c.Colour, beneath));
}

constexpr QRgb Gray = 0xFF4F5151, Link = 0xFF4477C4, Orange = 0xFFDB8B33;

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
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.isVisible()) << "created hidden";

    const std::vector<const char*> backToFront{"noticeLabel", "emblem", "websiteLink", "termsLink", "contactLink",
        "titleLabel", "brandCaption", "brandValue", "typeCaption", "typeValue", "speedCaption", "speedValue",
        "okOutline", "okButton", "titleBand", "bandCaption"};
    std::vector<std::string> stacked;
    for (const AboutControlLook& control : form.Drawing().Look().Controls) stacked.push_back(control.Name);
    EXPECT_EQ(stacked, std::vector<std::string>(backToFront.begin(), backToFront.end()));
    // Where two lie over each other, the later one takes the pointer.
    const auto under = [this](QPoint at) { return form.Drawing().ControlAt(at.x(), at.y()); };
    EXPECT_EQ(under(Box("bandCaption").topLeft() + QPoint(2, 2)), Index("bandCaption"));
    EXPECT_EQ(under(QPoint(300, 20)), Index("titleBand"));
    EXPECT_EQ(under(Box("okButton").center()), Index("okButton"));
    EXPECT_EQ(under(QPoint(400, 150)), std::nullopt);

    // The notice is ours to word; it must stay on the window at its place.
    EXPECT_LE(Box("noticeLabel").right(), 104 + 330);
}

TEST_F(AboutWindowTest, ShownWindowDrawsBandEmblemKeyedOutAndOutlinedButton)
{
    form.show();
    const QImage shot = form.grab().toImage();
    // The band is stretched over the full width, dark blue from top to bottom.
    EXPECT_EQ(shot.pixelColor(300, 0), QColor(0x1D, 0x3F, 0x65));
    EXPECT_EQ(shot.pixelColor(300, 43), QColor(0x11, 0x24, 0x39));
    EXPECT_EQ(shot.pixelColor(568, 20).blue() > 0x30, true);
    EXPECT_EQ(shot.pixelColor(300, 44), QColor(Qt::black));
    // The outline's ring, nothing inside its corner.
    EXPECT_EQ(shot.pixelColor(251, 256), QColor(0x56, 0x58, 0x61));
    EXPECT_EQ(shot.pixelColor(318, 288), QColor(0x56, 0x58, 0x61));
    EXPECT_EQ(shot.pixelColor(253, 258), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(319, 289), QColor(Qt::black));
}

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
    for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, c.Pixels[i]);
    const QImage keyed = KeyOutBottomLeftColour(picture);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(qAlpha(keyed.pixel(i % 3, i / 3)), c.Alphas[i]) << "pixel " << i;
        if (c.Alphas[i] == 255) {
            EXPECT_EQ(keyed.pixel(i % 3, i / 3), c.Pixels[i]) << "pixel " << i;
        }
    }
}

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
    processor.OnSleep = [&] { visibleWhileMeasuring.push_back(form.isVisible()); };

    form.show();
    EXPECT_EQ(Text("brandValue"), QStringLiteral("Fake Core 9000 @ 2.40GHz"));
    EXPECT_EQ(Text("typeValue"), QStringLiteral("4 cores,  64 bits processor"));
    EXPECT_EQ(Text("speedValue"), QStringLiteral("2400 MHz  (estimated)"));
    for (const char* name : {"brandValue", "typeValue", "speedValue"}) {
        QLabel sized;
        sized.setFont(ToQFont(form.Drawing().Look().Control(name).Font));
        sized.setText(Text(name));
        EXPECT_EQ(Box(name).size(), sized.sizeHint()) << name << " follows its new text";
    }
    // The new lines are drawn: the brand reaches past where its name ended.
    const QImage shot = form.grab().toImage();
    const QRect brand = Box("brandValue");
    bool inked = false;
    for (int y = brand.top(); y <= brand.bottom(); ++y)
        inked = inked || shot.pixelColor(brand.right() - 2, y) != QColor(Qt::black);
    EXPECT_TRUE(inked);
    // An assistive tool reads the lines as text.
    EXPECT_TRUE(form.accessibleDescription().contains(QStringLiteral("Fake Core 9000 @ 2.40GHz")));
    EXPECT_FALSE(visibleWhileMeasuring.empty());
    for (bool visible : visibleWhileMeasuring) EXPECT_FALSE(visible);
    EXPECT_TRUE(form.isVisible());

    // A plain hide() and show() pass through the behaviour too: measured afresh.
    processor.TicksPerRead = 1'000'000'000;
    form.hide();
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(Text("speedValue"), QStringLiteral("2000 MHz  (estimated)"));
}

TEST_F(AboutWindowTest, FirstShowingCentresOnTheDesktopItIsGiven)
{
    // The pointer on a monitor left of the primary one: the monitor's corner is not the origin.
    desktop = MonitorSet{{PixelRect{0, 0, 1920, 1080}, PixelRect{-1280, 0, 1280, 1024}}, 0};
    pointer = QPoint(-5, 500);
    form.show();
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
    const QPoint pointer = At(c.Control, c.Local);

    Press(pointer, c.Button);
    EXPECT_EQ(form.Behaviour().Dragging(), c.Drags);
    MoveTo(pointer + QPoint(30, 20), c.Button);
    MoveTo(pointer + QPoint(40, -15), c.Button);
    Release(pointer + QPoint(40, -15), c.Button);

    EXPECT_EQ(form.pos(), c.Drags ? start + QPoint(40, -15) : start);
    EXPECT_FALSE(form.Behaviour().Dragging());
    EXPECT_TRUE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, AboutDragTest,
    ::testing::Values(DragCase{"aboutWindow", {400, 150}, Qt::LeftButton, true},
        DragCase{"emblem", {10, 10}, Qt::LeftButton, true}, DragCase{"titleBand", {300, 20}, Qt::LeftButton, true},
        DragCase{"aboutWindow", {400, 150}, Qt::RightButton, false},
        DragCase{"titleBand", {300, 20}, Qt::RightButton, false}, DragCase{"titleLabel", {5, 5}, Qt::LeftButton, false},
        DragCase{"bandCaption", {5, 5}, Qt::LeftButton, false}, DragCase{"brandValue", {5, 5}, Qt::LeftButton, false},
        DragCase{"websiteLink", {5, 5}, Qt::LeftButton, false}, DragCase{"okButton", {5, 5}, Qt::LeftButton, false}),
    [](const auto& info) {
        return std::string(info.param.Control) + (info.param.Button == Qt::LeftButton ? "Left" : "Right");
    });

TEST_F(AboutWindowTest, ReleasingAnyButtonEndsTheDrag)
{
    form.show();
    const QPoint start = form.pos();
    const QPoint pointer = form.mapToGlobal(QPoint(400, 150));
    Press(pointer);
    Release(pointer, Qt::RightButton, Qt::LeftButton);
    EXPECT_FALSE(form.Behaviour().Dragging());
    MoveTo(pointer + QPoint(25, 25));
    EXPECT_EQ(form.pos(), start);
}

// ---- hiding and links

TEST_F(AboutWindowTest, OkAndCloseRequestHideWithoutDestroying)
{
    QPointer<AboutWindow> alive(&form);
    form.show();
    const QPoint centre = form.mapToGlobal(Box("okButton").center());
    Press(centre);
    Release(centre);
    EXPECT_FALSE(form.isVisible());

    form.show();
    ASSERT_TRUE(form.isVisible());
    // Accepted rather than refused, so an application-wide close at quit is not held up.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    QApplication::processEvents();
    EXPECT_FALSE(alive.isNull());

    form.show();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AboutWindowTest, OkDrawsItsPressedFillOnlyWhileHeldOverIt)
{
    form.show();
    const QPoint centre = form.mapToGlobal(Box("okButton").center());
    const QColor fill(0x18, 0x18, 0x18);
    const auto pixel = [this](int x, int y) { return form.grab().toImage().pixelColor(x, y); };

    Press(centre);
    EXPECT_EQ(pixel(252, 257), fill) << "just inside the frame";
    EXPECT_EQ(pixel(317, 287), fill);
    EXPECT_EQ(pixel(251, 256), QColor(0x56, 0x58, 0x61)) << "the frame itself stays";
    MoveTo(centre + QPoint(0, 60));
    EXPECT_EQ(pixel(252, 257), QColor(Qt::black)) << "slid off: at rest";
    MoveTo(centre);
    EXPECT_EQ(pixel(252, 257), fill);
    Release(centre + QPoint(0, 60));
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
    const QPoint inside = At(GetParam().Label, QPoint(3, 3));

    // Pressed, then released off the link: no click.
    Press(inside);
    Release(inside + QPoint(0, 40));
    EXPECT_TRUE(launcher.Started.empty());

    Press(inside);
    Release(inside);
    const std::string address = SiteAddress(GetParam().Page);
    EXPECT_EQ(launcher.Started, std::vector<std::string>{"browser " + address});
    EXPECT_TRUE(form.isVisible());

    // With no browser to start, the same address goes on to the desktop's handler.
    launcher.Started.clear();
    launcher.BrowserStarts = false;
    Press(inside);
    Release(inside);
    EXPECT_EQ(launcher.Started, (std::vector<std::string>{"browser " + address, "desktop " + address}));
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
    ::testing::Values(
        LinkCase{"websiteLink", ""}, LinkCase{"termsLink", "/terms.htm"}, LinkCase{"contactLink", "/contact.htm"}),
    [](const auto& info) { return std::string(info.param.Label); });

}  // namespace

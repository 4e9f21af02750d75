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
#include <string>
#include <vector>

#include "about/ProcessorProbe.h"
#include "desktop/qt/about/AboutControls.h"
#include "app/SiteAddress.h"
#include "linux/OpenSitePage.h"

namespace {

// A 4-core, 64-bit processor whose time-stamp counter advances by TicksPerRead on every read,
// so one speed measurement yields TicksPerRead / 500000 MHz.
class FakeProcessor : public ProcessorPort {
public:
    std::uint64_t TicksPerRead = 1'200'000'000;  // 2400 MHz
    int CounterReads = 0;
    std::function<void()> OnSleep;

    FakeProcessor()
    {
        const char brand[48] = "  Fake Core 9000 @ 2.40GHz";
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::uint32_t r[4];
            std::memcpy(r, brand + 16 * i, 16);
            Leaves[0x80000002u + i] = {r[0], r[1], r[2], r[3]};
        }
        Leaves[0] = {0x16, 0, 0, 0};
        Leaves[0x80000000u] = {0x80000008u, 0, 0, 0};
        Leaves[0x80000001u] = {0, 0, 0, 1u << 29};
    }

    bool CpuidFlagToggles() override { return true; }
    CpuidResult Cpuid(std::uint32_t leaf) override { return Leaves[leaf]; }
    std::int32_t SystemProcessorCount() override { return 4; }
    std::uint64_t ReadTimeStampCounter() override
    {
        ++CounterReads;
        Counter += TicksPerRead;
        return Counter;
    }
    void Sleep(std::uint32_t) override
    {
        if (OnSleep) OnSleep();
    }
    std::int64_t GetProcessPriority() override { return 0; }
    std::int64_t GetThreadPriority() override { return 0; }
    void RaiseProcessPriority() override {}
    void RaiseThreadPriority() override {}
    void SetProcessPriority(std::int64_t) override {}
    void SetThreadPriority(std::int64_t) override {}

private:
    std::map<std::uint32_t, CpuidResult> Leaves;
    std::uint64_t Counter = 0;
};

class FakeLauncher : public PageLauncher {
public:
    std::vector<std::string> Started;
    bool StartBrowser(const std::string& address) override
    {
        Started.push_back(address);
        return true;
    }
    void OpenWithDesktop(const std::string&) override {}
};

const QRect FullHd(0, 0, 1920, 1080);

class AboutWindowTest : public ::testing::Test {
protected:
    FakeProcessor Processor;
    FakeLauncher Launcher;
    QRect DesktopRect = FullHd;
    AboutWindow Form{AboutServices{&Processor, &Launcher, [this] { return DesktopRect; }}};

    QWidget* Control(const char* name)
    {
        if (Form.objectName() == QLatin1String(name)) return &Form;
        auto* widget = Form.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* name) { return static_cast<QLabel*>(Control(name))->text(); }

    // Sends the event as the display would: the pointer at `global`, reported in the control's
    // coordinates.
    static void Send(QWidget* control, QEvent::Type type, QPoint global, Qt::MouseButton button,
                     Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(control->mapFromGlobal(global)), QPointF(global), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }
    static void Press(QWidget* c, QPoint g, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(c, QEvent::MouseButtonPress, g, b, b);
    }
    static void MoveTo(QWidget* c, QPoint g, Qt::MouseButtons held = Qt::LeftButton)
    {
        Send(c, QEvent::MouseMove, g, Qt::NoButton, held);
    }
    static void Release(QWidget* c, QPoint g, Qt::MouseButton b = Qt::LeftButton,
                        Qt::MouseButtons stillHeld = Qt::NoButton)
    {
        Send(c, QEvent::MouseButtonRelease, g, b, stillHeld);
    }
};

// ---- layout

struct ControlCase {
    const char* Name;
    QRect Place;          // for auto-sized labels only the top-left counts
    const char* Text;     // nullptr: not a text control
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
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(font.pixelSize(), c.PixelSize);
    EXPECT_EQ(font.bold(), c.Bold);
    EXPECT_EQ(font.underline(), c.Underline);
    EXPECT_EQ(control->cursor().shape(), c.Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

constexpr QRgb Grey = 0xFF4F5151, Link = 0xFF4477C4, Orange = 0xFFDB8B33;

INSTANTIATE_TEST_SUITE_P(
    Controls, AboutLayoutTest,
    ::testing::Values(
        ControlCase{"AALabel2", {104, 101, 0, 0}, "Copyright (C) 2026 Velkora. All rights reserved.", 12, false, false, Grey, false},
        ControlCase{"Image1", {22, 72, 48, 48}, nullptr, 0, false, false, 0, false},
        ControlCase{"AALabel5", {19, 150, 0, 0}, "Website", 12, false, true, Link, true},
        ControlCase{"AALabel6", {26, 182, 0, 0}, "Terms", 12, false, true, Link, true},
        ControlCase{"AALabel7", {22, 214, 0, 0}, "Contact", 12, false, true, Link, true},
        ControlCase{"AALabel1", {104, 72, 0, 0}, "Sorvane  1.20", 19, false, false, 0xFF247D9F, false},
        ControlCase{"AALabel9", {104, 150, 0, 0}, "CPU Brand: ", 12, false, false, Grey, false},
        ControlCase{"AALabel10", {194, 150, 0, 0}, "AALabel10", 12, true, false, Orange, false},
        ControlCase{"AALabel11", {104, 182, 0, 0}, "CPU Type:", 12, false, false, Grey, false},
        ControlCase{"AALabel12", {194, 182, 0, 0}, "AALabel12", 12, true, false, Orange, false},
        ControlCase{"AALabel13", {104, 214, 0, 0}, "CPU Speed:", 12, false, false, Grey, false},
        ControlCase{"AALabel14", {194, 214, 0, 0}, "AALabel14", 12, true, false, Orange, false},
        ControlCase{"Shape3", {251, 256, 68, 33}, nullptr, 0, false, false, 0, false},
        ControlCase{"SpeedButton1", {251, 256, 68, 33}, "OK", 13, true, false, Grey, false},
        ControlCase{"Image2", {0, 0, 569, 44}, nullptr, 0, false, false, 0, false},
        ControlCase{"AALabel8", {12, 12, 0, 0}, "About", 16, false, false, 0xFFAEAFBD, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutWindowTest, WindowIsABorderlessBlackPanelAboveOthersStackedBackToFront)
{
    EXPECT_TRUE(Form.isWindow());
    EXPECT_TRUE(Form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(Form.size(), QSize(569, 320));
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
    EXPECT_FALSE(Form.isVisible()) << "created hidden";

    const std::vector<const char*> backToFront{
        "AALabel2", "Image1",  "AALabel5",  "AALabel6",  "AALabel7",  "AALabel1", "AALabel9",     "AALabel10",
        "AALabel11", "AALabel12", "AALabel13", "AALabel14", "Shape3", "SpeedButton1", "Image2", "AALabel8"};
    std::vector<std::string> stacked;
    for (QObject* child : Form.children())
        if (child->isWidgetType()) stacked.push_back(child->objectName().toStdString());
    EXPECT_EQ(stacked, std::vector<std::string>(backToFront.begin(), backToFront.end()));

    // The notice is ours to word; it must stay on the window at its place.
    QWidget* notice = Control("AALabel2");
    EXPECT_LE(notice->geometry().right(), 104 + 330);
}

TEST_F(AboutWindowTest, ShownWindowDrawsBandEmblemKeyedOutAndOutlinedButton)
{
    Form.show();
    const QImage shot = Form.grab().toImage();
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

    auto* emblem = static_cast<AboutImage*>(Control("Image1"));
    EXPECT_EQ(emblem->Picture().pixelColor(0, 47).alpha(), 0) << "the emblem's black is not drawn";
}

struct KeyCase {
    const char* Name;
    std::vector<QRgb> Pixels;    // 3 x 2, row by row; bottom-left is index 3
    std::vector<int> Alphas;
};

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

INSTANTIATE_TEST_SUITE_P(
    Pictures, KeyOutTest,
    ::testing::Values(
        KeyCase{"BlackKey", {0xFF000000, 0xFFFFFFFF, 0xFF000001, 0xFF000000, 0xFF102030, 0xFF000000},
                {0, 255, 255, 0, 255, 0}},
        KeyCase{"RedKeyLeavesBlack", {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF000000, 0xFFFE0000},
                {255, 0, 0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- showing

TEST_F(AboutWindowTest, EachShowingFromHiddenMeasuresBeforeTheWindowAppears)
{
    std::vector<bool> visibleWhileMeasuring;
    Processor.OnSleep = [&] { visibleWhileMeasuring.push_back(Form.isVisible()); };

    Form.show();
    EXPECT_EQ(Text("AALabel10"), QStringLiteral("Fake Core 9000 @ 2.40GHz"));
    EXPECT_EQ(Text("AALabel12"), QStringLiteral("4 cores,  64 bits processor"));
    EXPECT_EQ(Text("AALabel14"), QStringLiteral("2400 MHz  (estimated)"));
    for (const char* name : {"AALabel10", "AALabel12", "AALabel14"})
        EXPECT_EQ(Control(name)->size(), Control(name)->sizeHint()) << name << " follows its new text";
    EXPECT_FALSE(visibleWhileMeasuring.empty());
    for (bool visible : visibleWhileMeasuring) EXPECT_FALSE(visible);
    EXPECT_TRUE(Form.isVisible());

    // Shown again while visible: only raised, nothing measured.
    Processor.TicksPerRead = 1'000'000'000;
    const int reads = Processor.CounterReads;
    Form.show();
    EXPECT_EQ(Processor.CounterReads, reads);
    EXPECT_EQ(Text("AALabel14"), QStringLiteral("2400 MHz  (estimated)"));

    // Hidden and shown: measured afresh.
    Form.hide();
    Form.show();
    EXPECT_EQ(Text("AALabel14"), QStringLiteral("2000 MHz  (estimated)"));
}

struct PlaceCase {
    const char* Name;
    QRect Desktop;
    QPoint Expected;
};

class CentringTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CentringTest, FirstShowingCentresOnTheDesktop)
{
    EXPECT_EQ(AboutCentredPosition(GetParam().Desktop, QSize(569, 320)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, CentringTest,
    ::testing::Values(PlaceCase{"FullHd", {0, 0, 1920, 1080}, {675, 380}},
                      PlaceCase{"OddRemainderTruncates", {0, 0, 1024, 769}, {227, 224}},
                      PlaceCase{"SmallerThanWindowStaysAtOrigin", {0, 0, 500, 300}, {0, 0}},
                      PlaceCase{"MonitorLeftOfPrimary", {-1280, 0, 3200, 1080}, {-1280 + 1315, 380}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AboutWindowTest, FirstShowingCentresLaterShowingsKeepWhereItWasLeft)
{
    Form.show();
    EXPECT_EQ(Form.pos(), QPoint(675, 380));

    QWidget* band = Control("Image2");
    const QPoint grab = band->mapToGlobal(QPoint(200, 20));
    Press(band, grab);
    MoveTo(band, grab + QPoint(-100, 50));
    Release(band, grab + QPoint(-100, 50));
    ASSERT_EQ(Form.pos(), QPoint(575, 430));

    static_cast<QAbstractButton*>(Control("SpeedButton1"))->click();
    ASSERT_FALSE(Form.isVisible());
    DesktopRect = QRect(0, 0, 3840, 2160);
    Form.show();
    EXPECT_EQ(Form.pos(), QPoint(575, 430));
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
    Form.show();
    const QPoint start = Form.pos();
    QWidget* control = Control(c.Control);
    const QPoint pointer = control->mapToGlobal(c.Local);

    Press(control, pointer, c.Button);
    EXPECT_EQ(Form.AboutDragging(), c.Drags);
    MoveTo(control, pointer + QPoint(30, 20), c.Button);
    MoveTo(control, pointer + QPoint(40, -15), c.Button);
    Release(control, pointer + QPoint(40, -15), c.Button);

    EXPECT_EQ(Form.pos(), c.Drags ? start + QPoint(40, -15) : start);
    EXPECT_FALSE(Form.AboutDragging());
    EXPECT_TRUE(Form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, AboutDragTest,
    ::testing::Values(DragCase{"Form2", {400, 150}, Qt::LeftButton, true},
                      DragCase{"Image1", {10, 10}, Qt::LeftButton, true},
                      DragCase{"Image2", {300, 20}, Qt::LeftButton, true},
                      DragCase{"Form2", {400, 150}, Qt::RightButton, false},
                      DragCase{"Image2", {300, 20}, Qt::RightButton, false},
                      DragCase{"AALabel1", {5, 5}, Qt::LeftButton, false},
                      DragCase{"AALabel8", {5, 5}, Qt::LeftButton, false},
                      DragCase{"AALabel10", {5, 5}, Qt::LeftButton, false},
                      DragCase{"AALabel5", {5, 5}, Qt::LeftButton, false},
                      DragCase{"SpeedButton1", {5, 5}, Qt::LeftButton, false}),
    [](const auto& info) {
        return std::string(info.param.Control) + (info.param.Button == Qt::LeftButton ? "Left" : "Right");
    });

TEST_F(AboutWindowTest, ReleasingAnyButtonEndsTheDrag)
{
    Form.show();
    const QPoint start = Form.pos();
    const QPoint pointer = Form.mapToGlobal(QPoint(400, 150));
    Press(&Form, pointer);
    Release(&Form, pointer, Qt::RightButton, Qt::LeftButton);
    EXPECT_FALSE(Form.AboutDragging());
    MoveTo(&Form, pointer + QPoint(25, 25));
    EXPECT_EQ(Form.pos(), start);
}

// ---- hiding and links

TEST_F(AboutWindowTest, OkAndCloseRequestHideWithoutDestroying)
{
    QPointer<AboutWindow> alive(&Form);
    Form.show();
    auto* ok = static_cast<QAbstractButton*>(Control("SpeedButton1"));
    const QPoint centre = ok->mapToGlobal(ok->rect().center());
    Press(ok, centre);
    Release(ok, centre);
    EXPECT_FALSE(Form.isVisible());

    Form.show();
    ASSERT_TRUE(Form.isVisible());
    // Accepted rather than refused, so an application-wide close at quit is not held up.
    EXPECT_TRUE(Form.close());
    EXPECT_FALSE(Form.isVisible());
    EXPECT_FALSE(Form.testAttribute(Qt::WA_DeleteOnClose));
    QApplication::processEvents();
    EXPECT_FALSE(alive.isNull());

    Form.show();
    EXPECT_TRUE(Form.isVisible());
}

struct LinkCase {
    const char* Label;
    std::string_view Page;
};

class AboutLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinkTest, ClickOpensItsPageAndTheWindowStays)
{
    Form.show();
    QWidget* link = Control(GetParam().Label);
    const QPoint inside = link->mapToGlobal(QPoint(3, 3));

    // Pressed, then released off the link: no click.
    Press(link, inside);
    Release(link, inside + QPoint(0, 40));
    EXPECT_TRUE(Launcher.Started.empty());

    Press(link, inside);
    Release(link, inside);
    EXPECT_EQ(Launcher.Started, std::vector<std::string>{SiteAddress(GetParam().Page)});
    EXPECT_TRUE(Form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinkTest,
                         ::testing::Values(LinkCase{"AALabel5", ""}, LinkCase{"AALabel6", "/terms.htm"},
                                           LinkCase{"AALabel7", "/contact.htm"}),
                         [](const auto& info) { return std::string(info.param.Label); });

}  // namespace

// The popup menu and the window's input as Qt carries them: the menu built from the gadget's
// table, marks that only the gadget moves, and the mouse events that reach the gadget.
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "app/SiteAddress.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/gauges/GaugeWidget.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

TEST(PopupMenu, IsBuiltFromTheGadgetsTable)
{
    MainWindowHarness h;
    h.Create();
    const QMenu* popup = h.Window().PopupMenu();

    // The submenus first, in the table's order, then the menu's own items.
    QList<QAction*> expectedTop;
    for (int i = 0; i < static_cast<int>(Submenus.size()); ++i) {
        const QMenu* submenu = h.Submenu(i);
        EXPECT_EQ(submenu->title(), Latin1(Submenus[static_cast<std::size_t>(i)].Caption));
        expectedTop << submenu->menuAction();
    }
    for (const MenuEntry& entry : MenuItems) {
        SCOPED_TRACE(std::string(entry.Name));
        const QAction* action = h.Item(entry.Item);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), Latin1(entry.Name));
        EXPECT_EQ(action->text(), QString::fromStdString(MenuCaption(entry.Item)));
        EXPECT_EQ(action->isCheckable(), entry.Mark != MarkKind::None);
        EXPECT_FALSE(action->isChecked());
        if (entry.Submenu == NoSubmenu) {
            expectedTop << const_cast<QAction*>(action);
            EXPECT_EQ(action->actionGroup(), nullptr);
            continue;
        }
        // One exclusive group per submenu, holding exactly the submenu's items.
        const QMenu* submenu = h.Submenu(entry.Submenu);
        EXPECT_TRUE(submenu->actions().contains(const_cast<QAction*>(action)));
        const QActionGroup* group = action->actionGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        EXPECT_EQ(group->actions(), submenu->actions());
    }
    EXPECT_EQ(popup->actions(), expectedTop);
    // And in the table's order within each submenu.
    for (int i = 0; i < static_cast<int>(Submenus.size()); ++i) {
        QStringList names;
        for (const QAction* action : h.Submenu(i)->actions()) names << action->objectName();
        QStringList expected;
        for (const MenuEntry& entry : MenuItems)
            if (entry.Submenu == i) expected << Latin1(entry.Name);
        EXPECT_EQ(names, expected);
    }
}

TEST(PopupMenu, MarksMirrorTheGadgets)
{
    MainWindowHarness h(4);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    h.Tick(3);
    for (MenuItem item : {MenuItem::Rows, MenuItem::Small, MenuItem::ProcessorUsage, MenuItem::Speed20,
             MenuItem::Opacity50, MenuItem::StayOnTop, MenuItem::AutoRun, MenuItem::ShowScale})
        h.Trigger(item);
    const Gadget& gadget = h.Window().Behaviour();
    for (const MenuEntry& entry : MenuItems)
        EXPECT_EQ(h.Item(entry.Item)->isChecked(), gadget.IsMarked(entry.Item)) << entry.Name;
    EXPECT_EQ(h.CheckedIn(7), "20 FPS");
    EXPECT_EQ(h.CheckedIn(8), "50%");
    EXPECT_EQ(h.Item(MenuItem::AllCoreUsage)->text(), "4 Cores Usage");
}

TEST(PopupMenu, AClickNeverMovesAMarkByItself)
{
    // Without gauges no mark is set; the choice already in force changes nothing, so nothing
    // may show checked after it either.
    MainWindowHarness h(4);
    h.Cpu->Failure = "Cannot read /proc/stat: Permission denied";
    ASSERT_EQ(h.Start(), StartOutcome::NoGauges);
    for (MenuItem item : {MenuItem::Columns, MenuItem::Normal, MenuItem::AllCoreUsage, MenuItem::HideScale,
             MenuItem::GrayHand, MenuItem::ShowNumber, MenuItem::HideUsage})
        h.Trigger(item);
    for (const MenuEntry& entry : MenuItems) EXPECT_FALSE(h.Item(entry.Item)->isChecked()) << entry.Name;

    // Once the program is ending, clicks left in the queue change no mark.
    MainWindowHarness running(2);
    ASSERT_EQ(running.Start(), StartOutcome::Running);
    running.Trigger(MenuItem::Exit);
    for (MenuItem item : {MenuItem::Rows, MenuItem::Opacity30, MenuItem::StayOnTop, MenuItem::AutoRun})
        running.Item(item)->trigger();
    EXPECT_TRUE(running.QuitRequested());
    EXPECT_EQ(running.CheckedIn(0), "Columns");
    EXPECT_EQ(running.CheckedIn(8), "100%");
    EXPECT_TRUE(running.Item(MenuItem::StayOnTop)->isChecked());
    EXPECT_FALSE(running.Item(MenuItem::AutoRun)->isChecked());
}

TEST(PopupMenu, OpensOnARightClick)
{
    MainWindowHarness h(2);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), h.Window().mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(&h.Window(), &click);
    EXPECT_TRUE(h.Window().PopupMenu()->isVisible());
    h.Window().PopupMenu()->hide();
}

TEST(WindowCommands, OpacityAndStayOnTopReachTheRealWindow)
{
    MainWindowHarness h(2);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();

    h.Trigger(MenuItem::Opacity50);
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 1e-3);
    h.Trigger(MenuItem::Opacity100);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);

    h.Trigger(MenuItem::StayOnTop);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    h.Trigger(MenuItem::StayOnTop);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
}

TEST(WindowCommands, HelpPageGoesToTheDesktopsBrowser)
{
    MainWindowHarness h(2);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    h.Trigger(MenuItem::HelpPage);
    EXPECT_EQ(h.Calls.Addresses, std::vector<std::string>{"http://www." + SiteWord() + ".com/sorvane.htm"});
    EXPECT_FALSE(h.QuitRequested());
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST(WindowInput, MinimizeAndADoubleClickOnTheBareWindowMinimise)
{
    // Three cores in two columns of two rows: the cell under the first column's second gauge
    // holds a gauge, the second column's lower cell is bare.
    MainWindowHarness h(3);
    h.Monitors = {QRect(0, 0, 1920, 400)};
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();
    ASSERT_EQ(window.size(), QSize(460, 390));

    h.Trigger(MenuItem::Minimize);
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
    window.showNormal();
    ASSERT_FALSE(window.windowState() & Qt::WindowMinimized);

    // On a gauge or on the title, a double-click is a press like any other.
    SendMouse(window.Gauges(), QEvent::MouseButtonDblClick, QPoint(100, 100));
    SendMouse(window.Gauges(), QEvent::MouseButtonRelease, QPoint(100, 100));
    SendMouse(window.TitleLabel(), QEvent::MouseButtonDblClick, QPoint(5, 5));
    SendMouse(window.TitleLabel(), QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);

    SendMouse(window.Gauges(), QEvent::MouseButtonDblClick, QPoint(300, 250));
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(h.QuitRequested());
}

TEST(WindowInput, DraggingByTheTitleOrAGaugeMovesTheWindow)
{
    MainWindowHarness h(2);
    GaugeSettings saved;
    saved.WindowLeft = 500;
    saved.WindowTop = 300;
    h.WriteSettingsFile(saved);
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    MainWindow& window = h.Window();

    // Positions on the pressed control: the window follows the pointer's motion.
    SendMouse(window.TitleLabel(), QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(window.TitleLabel(), QEvent::MouseMove, QPoint(105, 45));
    SendMouse(window.TitleLabel(), QEvent::MouseButtonRelease, QPoint(105, 45));
    EXPECT_EQ(window.pos(), QPoint(600, 340));

    SendMouse(window.Gauges(), QEvent::MouseButtonPress, QPoint(50, 50));
    SendMouse(window.Gauges(), QEvent::MouseMove, QPoint(30, 60));
    SendMouse(window.Gauges(), QEvent::MouseButtonRelease, QPoint(30, 60));
    EXPECT_EQ(window.pos(), QPoint(580, 350));

    // The right button opens the menu instead.
    SendMouse(window.TitleLabel(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    SendMouse(window.TitleLabel(), QEvent::MouseMove, QPoint(105, 45), Qt::RightButton);
    EXPECT_EQ(window.pos(), QPoint(580, 350));
}

}  // namespace

// The popup menu's style: a highlighted submenu's arrow is drawn exactly as the application's
// style draws it, but with a palette kept per colour, so that walking the menu does not leave a
// new pixmap-cache name behind at every step.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <gtest/gtest.h>

#include "desktop/qt/MenuStyle.h"
#include "tests/mainwindow/MainWindowHarness.h"

namespace {

// What the style does to a highlighted submenu item: a copy of the menu's palette with its text
// colour changed, which gives the copy a cache key of its own every time.
QPalette Recoloured(const QPalette& base, QColor colour)
{
    QPalette copy = base;
    copy.setColor(QPalette::WindowText, colour);
    return copy;
}

TEST(MenuStyle, OneKeptPalettePerArrowColour)
{
    MenuStyle style;
    const QPalette base = QApplication::palette();
    const QPalette first = Recoloured(base, Qt::white);
    const QPalette second = Recoloured(base, Qt::white);
    ASSERT_NE(first.cacheKey(), second.cacheKey());  // the fault this style is there for

    const qint64 key = style.ArrowPalette(first).cacheKey();
    EXPECT_EQ(style.ArrowPalette(second).cacheKey(), key);
    EXPECT_EQ(style.ArrowPalette(first).color(QPalette::WindowText), QColor(Qt::white));

    const QPalette& red = style.ArrowPalette(Recoloured(base, Qt::red));
    EXPECT_NE(red.cacheKey(), key);
    EXPECT_EQ(red.color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(style.KeptPalettes(), 2u);
}

TEST(MenuStyle, KeptPalettesStayFewWhateverTheColours)
{
    MenuStyle style;
    for (int i = 0; i < 100; ++i) {
        const QColor colour(i, 255 - i, 7);
        EXPECT_EQ(style.ArrowPalette(Recoloured(QApplication::palette(), colour)).color(QPalette::WindowText), colour);
        EXPECT_LE(style.KeptPalettes(), MenuStyle::MaxKeptPalettes);
    }
}

// A menu of submenus, walked down with the keyboard, as a user does.
QImage Walked(QStyle* style, int steps)
{
    QWidget owner;
    QMenu menu(&owner);
    for (const char* caption : {"Style", "Size", "Display"}) {
        QMenu* sub = menu.addMenu(QString::fromLatin1(caption));
        sub->addAction(QStringLiteral("Rows"))->setCheckable(true);
        if (style) sub->setStyle(style);
    }
    menu.addAction(QStringLiteral("Exit"));
    if (style) menu.setStyle(style);
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    for (int i = 0; i < steps; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&menu, &down);
    }
    QApplication::processEvents();
    return menu.grab().toImage();
}

TEST(MenuStyle, MenuLooksAsTheApplicationStyleDrawsIt)
{
    MenuStyle style;
    // Nothing highlighted, a highlighted submenu item, and the plain item below the submenus.
    for (int steps : {0, 1, 2, 4}) {
        const QImage own = Walked(&style, steps);
        const QImage plain = Walked(nullptr, steps);
        ASSERT_FALSE(plain.isNull());
        EXPECT_EQ(own, plain) << steps << " step(s) down";
    }
}

TEST(MenuStyle, EveryMenuOfTheMainWindowUsesIt)
{
    MainWindowHarness h;
    ASSERT_EQ(h.Start(), StartOutcome::Running);
    const QList<QMenu*> menus = h.Window().findChildren<QMenu*>();
    ASSERT_GT(menus.size(), 1);
    for (QMenu* menu : menus)
        EXPECT_NE(qobject_cast<MenuStyle*>(menu->style()), nullptr) << menu->objectName().toStdString();
}

}  // namespace

// The main window's input: the popup menu built from the gadget's table, and the mouse and keys
// that drag the window. Everything is handed to the gadget as it comes.
#include "desktop/qt/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

#include "desktop/qt/MenuStyle.h"
#include "desktop/qt/MouseButtons.h"
#include "desktop/qt/TitlePanelView.h"
#include "desktop/qt/gauges/GaugeWidget.h"

namespace {

ModifierKeys HeldKeys(Qt::KeyboardModifiers modifiers)
{
    return ModifierKeys{modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
        modifiers.testFlag(Qt::ControlModifier)};
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Qt 6.4 types a menu's X window as a normal one, and a window manager may then frame it, list it
// or give it the focus. The type it is asked for is applied only to a window that exists, so it is
// asked for again when the menu shows: its window is made then, and not yet mapped. (winId() would
// make it sooner, but turns every child of the main window into a native window too.)
class PopupMenuType final : public QObject {
public:
    explicit PopupMenuType(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* menu = static_cast<QMenu*>(watched);
            menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu, false);
            menu->setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu, true);
        }
        return false;
    }
};

void TypeAsPopupMenu(QMenu* menu) { new PopupMenuType(menu); }

}  // namespace

void MainWindow::BuildPopupMenu()
{
    // A widget does not own the style set on it: the window does.
    auto* menuStyle = new MenuStyle;
    menuStyle->setParent(this);
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("popupMenu"));
    popupMenu_->setStyle(menuStyle);
    TypeAsPopupMenu(popupMenu_);

    std::array<QMenu*, Submenus.size()> submenus{};
    std::array<QActionGroup*, Submenus.size()> groups{};
    for (std::size_t i = 0; i < Submenus.size(); ++i) {
        submenus[i] = popupMenu_->addMenu(Latin1(Submenus[i].Caption));
        submenus[i]->setObjectName(Latin1(Submenus[i].Name));
        submenus[i]->setStyle(menuStyle);
        TypeAsPopupMenu(submenus[i]);
        groups[i] = new QActionGroup(submenus[i]);
        groups[i]->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    for (const MenuEntry& entry : MenuItems) {
        QMenu* menu = entry.Submenu == NoSubmenu ? popupMenu_ : submenus[static_cast<std::size_t>(entry.Submenu)];
        QAction* action = menu->addAction(QString::fromStdString(MenuCaption(entry.Item)));
        action->setObjectName(Latin1(entry.Name));
        if (entry.Mark != MarkKind::None) action->setCheckable(true);
        if (entry.Mark == MarkKind::Radio) groups[static_cast<std::size_t>(entry.Submenu)]->addAction(action);
        menuActions_[static_cast<std::size_t>(IndexOf(entry.Item))] = action;
        const MenuItem item = entry.Item;
        connect(action, &QAction::triggered, this, [this, item] {
            // A click must not move a mark by itself: marks mirror the gadget's, and only it sets them.
            RestoreMarks();
            gadget_->MenuChosen(item);
        });
    }
}

void MainWindow::SetMenuMark(MenuItem item, bool marked) { MenuAction(item)->setChecked(marked); }

void MainWindow::SetMenuCaption(MenuItem item, const std::string& caption)
{
    MenuAction(item)->setText(QString::fromStdString(caption));
}

void MainWindow::RestoreMarks()
{
    // Unchecking first lets an exclusive group take back the mark the click moved.
    for (int i = 0; i < MenuItemCount; ++i)
        if (!gadget_->IsMarked(MenuItemAt(i)) && MenuAction(MenuItemAt(i))->isChecked())
            MenuAction(MenuItemAt(i))->setChecked(false);
    for (int i = 0; i < MenuItemCount; ++i)
        if (gadget_->IsMarked(MenuItemAt(i)) && !MenuAction(MenuItemAt(i))->isChecked())
            MenuAction(MenuItemAt(i))->setChecked(true);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) { popupMenu_->popup(event->globalPos()); }

// --- dragging: a left press anywhere on the window, its panel, picture, labels or gauges

void MainWindow::AddDragSurface(QWidget* surface)
{
    dragSurfaces_.push_back(surface);
    surface->installEventFilter(this);
}

void MainWindow::Press(const QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    gadget_->MousePressed(ButtonOf(event->button()), at.x(), at.y());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The platform window mapped or unmapped (another virtual desktop, a window manager's own
    // hiding) without the window's state changing.
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        KeepPlaceThroughMapping();
        ReportVisibility();
        return QWidget::eventFilter(watched, event);
    }
    if (std::find(dragSurfaces_.begin(), dragSurfaces_.end(), watched) == dragSurfaces_.end())
        return QWidget::eventFilter(watched, event);
    // Taken here, so that the press does not travel on to the window beneath with other
    // coordinates, and a double-click on the panel or a label does not minimise.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: Press(static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        gadget_->MouseMoved(at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: gadget_->MouseReleased(); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event) { Press(event); }

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    gadget_->MouseMoved(at.x(), at.y());
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) { gadget_->MouseReleased(); }

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    Press(event);
    gadget_->BackgroundDoubleClicked();
}

void MainWindow::keyPressEvent(QKeyEvent* event) { gadget_->KeysChanged(HeldKeys(event->modifiers())); }

void MainWindow::keyReleaseEvent(QKeyEvent* event) { gadget_->KeysChanged(HeldKeys(event->modifiers())); }

// --- whether the gauges can be seen: the window shown, not minimised and mapped (exposed, as Qt
// says), the gauges' own window not wholly covered, and the screen not blanked

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) ReportVisibility();
    QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Not mapped yet: the place it has now is the one it is to keep.
    mapping_ = true;
    placeAsked_ = pos();
    // Made anew with its flags (Stay on Top): watched again, once.
    if (QWindow* platformWindow = windowHandle()) platformWindow->installEventFilter(this);
    ReportVisibility();
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ReportVisibility();
}

void MainWindow::ReportVisibility()
{
    if (!gadget_) return;
    const QWindow* platformWindow = windowHandle();
    gadget_->SightChanged(WindowSight{.Shown = isVisible(),
        .Minimised = isMinimized(),
        .Exposed = platformWindow && platformWindow->isExposed(),
        .ScreenOff = (blankWatch_ && blankWatch_->IsBlanked()) || (screenSaverWatch_ && screenSaverWatch_->IsActive()),
        .GaugesCovered = gaugeArea_ && gaugeArea_->IsCovered()});
}

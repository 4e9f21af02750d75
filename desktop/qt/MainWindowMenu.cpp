// The popup menu: every preference is changed here, and each command applies its change at once.
#include "desktop/qt/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>

#include "desktop/qt/about/AboutWindow.h"
#include "app/SiteAddress.h"
#include "desktop/qt/MenuStyle.h"

namespace {

// With a group the item becomes a checkable radio choice; with a null group it stays a plain
// command, and the caller makes it checkable itself where it needs a mark, as Stay on Top and Auto
// Run do.
QAction* addItem(QMenu* menu, QActionGroup* group, const char* caption, const char* name)
{
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    if (group) {
        item->setCheckable(true);
        group->addAction(item);
    }
    return item;
}

// The group is a child of its submenu and is deleted with it. Being exclusive, it unchecks the old
// choice when another is checked, and a click on the current choice leaves it checked yet still
// triggers it.
QActionGroup* radioGroup(QMenu* menu)
{
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    return group;
}

} // namespace

void MainWindow::BuildPopupMenu()
{
    // A widget does not own the style set on it: the form does.
    auto* menuStyle = new MenuStyle;
    menuStyle->setParent(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->setStyle(menuStyle);

    auto submenu = [this, menuStyle](const char* caption, const char* name) {
        QMenu* sub = PopupMenu1->addMenu(QString::fromLatin1(caption));
        sub->setObjectName(QString::fromLatin1(name));
        // A style set on one widget does not pass to its children, so each submenu has to be given
        // it as well.
        sub->setStyle(menuStyle);
        return sub;
    };

    QMenu* Size1 = submenu("Style", "Size1");
    // g is used again for each submenu, but always with a new group; one shared group would let a
    // choice under Size clear the mark under Style.
    QActionGroup* g = radioGroup(Size1);
    perows = addItem(Size1, g, "Rows", "perows");
    pecols = addItem(Size1, g, "Columns", "pecols");

    QMenu* Size2 = submenu("Size", "Size2");
    g = radioGroup(Size2);
    Normal1 = addItem(Size2, g, "Normal", "Normal1");
    Small2 = addItem(Size2, g, "Small", "Small2");

    QMenu* Display1 = submenu("Display", "Display1");
    g = radioGroup(Display1);
    pusage = addItem(Display1, g, "Processor Usage", "pusage");
    allcore = addItem(Display1, g, "All Core Usage", "allcore");

    QMenu* Scale1 = submenu("Scale", "Scale1");
    g = radioGroup(Scale1);
    Show2 = addItem(Scale1, g, "Show", "Show2");
    Hide2 = addItem(Scale1, g, "Hide", "Hide2");

    QMenu* Style1 = submenu("Hand", "Style1");
    g = radioGroup(Style1);
    Blue1 = addItem(Style1, g, "Gray Hand", "Blue1");
    Orange1 = addItem(Style1, g, "Color Hand", "Orange1");

    QMenu* Number = submenu("Number", "Number");
    g = radioGroup(Number);
    ShowCPU1 = addItem(Number, g, "Show CPU", "ShowCPU1");
    HideCPU1 = addItem(Number, g, "Hide CPU", "HideCPU1");

    QMenu* Usage1 = submenu("Usage", "Usage1");
    g = radioGroup(Usage1);
    Show1 = addItem(Usage1, g, "Show", "Show1");
    Hide1 = addItem(Usage1, g, "Hide", "Hide1");

    QMenu* Speed1 = submenu("Speed", "Speed1");
    g = radioGroup(Speed1);
    N1FPS1 = addItem(Speed1, g, "1 FPS", "N1FPS1");
    N2FPS1 = addItem(Speed1, g, "2 FPS", "N2FPS1");
    N5FPS1 = addItem(Speed1, g, "5 FPS", "N5FPS1");
    N10FPS1 = addItem(Speed1, g, "10 FPS", "N10FPS1");
    N15FPS1 = addItem(Speed1, g, "15 FPS", "N15FPS1");
    N20FPS1 = addItem(Speed1, g, "20 FPS", "N20FPS1");

    QMenu* Opacity1 = submenu("Opacity", "Opacity1");
    g = radioGroup(Opacity1);
    N101 = addItem(Opacity1, g, "10%", "N101");
    N201 = addItem(Opacity1, g, "20%", "N201");
    N301 = addItem(Opacity1, g, "30%", "N301");
    N401 = addItem(Opacity1, g, "40%", "N401");
    N501 = addItem(Opacity1, g, "50%", "N501");
    N601 = addItem(Opacity1, g, "60%", "N601");
    N701 = addItem(Opacity1, g, "70%", "N701");
    N801 = addItem(Opacity1, g, "80%", "N801");
    N901 = addItem(Opacity1, g, "90%", "N901");
    N1001 = addItem(Opacity1, g, "100%", "N1001");

    // These two stand outside any group, so each is switched on and off without touching another
    // mark.
    StayonTop1 = addItem(PopupMenu1, nullptr, "Stay on Top", "StayonTop1");
    StayonTop1->setCheckable(true);
    AutoRun1 = addItem(PopupMenu1, nullptr, "Auto Run", "AutoRun1");
    AutoRun1->setCheckable(true);
    Talvork1 = addItem(PopupMenu1, nullptr, "Help Page", "Talvork1");
    About1 = addItem(PopupMenu1, nullptr, "About", "About1");
    Minimize1 = addItem(PopupMenu1, nullptr, "Minimize", "Minimize1");
    Exit1 = addItem(PopupMenu1, nullptr, "Exit", "Exit1");

    // A click must not move a check mark by itself: marks mirror the settings and only the
    // handlers set them. So every trigger first puts back the marks as they were.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { RememberMarks(); });
    // By the time triggered arrives, Qt has already moved the mark. RestoreMarks undoes that
    // before the handler runs, so a handler that finds nothing to change can simply return and the
    // menu is still right.
    auto bind = [this](QAction* item, void (MainWindow::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] {
            RestoreMarks();
            (this->*handler)();
        });
    };
    bind(perows, &MainWindow::perowsClick);
    bind(pecols, &MainWindow::pecolsClick);
    bind(Normal1, &MainWindow::Normal1Click);
    bind(Small2, &MainWindow::Small2Click);
    bind(pusage, &MainWindow::pusageClick);
    bind(allcore, &MainWindow::allcoreClick);
    bind(Show2, &MainWindow::Show2Click);
    bind(Hide2, &MainWindow::Hide2Click);
    bind(Blue1, &MainWindow::Blue1Click);
    bind(Orange1, &MainWindow::Orange1Click);
    bind(ShowCPU1, &MainWindow::ShowCPU1Click);
    bind(HideCPU1, &MainWindow::HideCPU1Click);
    bind(Show1, &MainWindow::Show1Click);
    bind(Hide1, &MainWindow::Hide1Click);
    bind(StayonTop1, &MainWindow::StayonTop1Click);
    bind(AutoRun1, &MainWindow::AutoRun1Click);
    bind(Talvork1, &MainWindow::Talvork1Click);
    bind(About1, &MainWindow::About1Click);
    bind(Minimize1, &MainWindow::Minimize1Click);
    bind(Exit1, &MainWindow::Exit1Click);

    const std::pair<QAction*, std::uint8_t> speeds[] = {
        {N1FPS1, 1}, {N2FPS1, 2}, {N5FPS1, 5}, {N10FPS1, 10}, {N15FPS1, 15}, {N20FPS1, 20}};
    for (auto [item, fps] : speeds) {
        // The item and its rate are captured by value, since the array and the loop's variables
        // are gone when the click comes.
        connect(item, &QAction::triggered, this, [this, item, fps] {
            RestoreMarks();
            SpeedClick(item, fps);
        });
    }
    // Caption and stored value are paired by hand, not computed: 50% stores 128 and 100% stores
    // 255, but 20% stores 52 where a fifth of 255 is 51. A new caption needs its own value here.
    const std::pair<QAction*, std::uint8_t> opacities[] = {
        {N101, 25},  {N201, 52},  {N301, 77},  {N401, 106}, {N501, 128},
        {N601, 155}, {N701, 180}, {N801, 207}, {N901, 237}, {N1001, 255}};
    for (auto [item, value] : opacities) {
        connect(item, &QAction::triggered, this, [this, item, value] {
            RestoreMarks();
            OpacityClick(item, value);
        });
    }
}

// Takes the list afresh from the actions themselves. findChildren searches the submenus too, so a
// checkable item added anywhere in the menu is remembered without being named here.
void MainWindow::RememberMarks()
{
    Marks.clear();
    for (QAction* item : PopupMenu1->findChildren<QAction*>())
        if (item->isCheckable()) Marks.emplace_back(item, item->isChecked());
}

// With Rows marked, a click on Columns leaves Columns checked and Rows not; the first pass
// unchecks Columns, the second checks Rows again. setChecked emits toggled but not triggered, so
// no command runs from here.
void MainWindow::RestoreMarks()
{
    // Unchecking first lets an exclusive group take back the mark the click moved.
    for (auto& [item, checked] : Marks)
        if (!checked && item->isChecked()) item->setChecked(false);
    for (auto& [item, checked] : Marks)
        if (checked && !item->isChecked()) item->setChecked(true);
}

// The marks are remembered again at once, or the next RestoreMarks would bring back the state
// before this change. The whole list is taken because checking one item of a group also unchecks
// another.
void MainWindow::SetCheck(QAction* item, bool checked)
{
    item->setChecked(checked);
    RememberMarks();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once instead of waiting for a choice; the menu's aboutToShow then
    // remembers the marks before a click can move one.
    PopupMenu1->popup(event->globalPos());
}

// --- choice pairs: nothing at all happens when the choice is already set

bool MainWindow::Choose(QAction* item, std::uint8_t& choice, std::uint8_t code)
{
    // The codes are compared exactly, so a stored value equal to neither code of a pair makes
    // either item count as a change. True tells the caller that the setting was written and the
    // window must follow.
    if (choice == code) return false;
    SetCheck(item);
    choice = code;
    return true;
}

bool MainWindow::ChooseFlag(QAction* item, std::uint8_t& flag, bool on)
{
    // Any non-zero flag counts as on, so a stored 2 is already "Show".
    if (IsFlagOn(flag) == on) return false;
    SetCheck(item);
    // Only a real change writes the flag: a stored 2 stays 2 when Show is chosen and becomes 0
    // when Hide is.
    flag = on ? 1 : 0;
    return true;
}

void MainWindow::perowsClick() { if (Choose(perows, Settings_.LayoutRows, ChoiceOn)) RelayOut(false); }
void MainWindow::pecolsClick() { if (Choose(pecols, Settings_.LayoutRows, ChoiceOff)) RelayOut(false); }
void MainWindow::Normal1Click() { if (Choose(Normal1, Settings_.SmallSize, ChoiceOff)) RelayOut(false); }
void MainWindow::Small2Click() { if (Choose(Small2, Settings_.SmallSize, ChoiceOn)) RelayOut(false); }
// Changing what the gauges display also resets the needles' motion, which a change of layout or
// size leaves alone.
void MainWindow::pusageClick() { if (Choose(pusage, Settings_.ProcessorMode, ChoiceOn)) RelayOut(true); }
void MainWindow::allcoreClick() { if (Choose(allcore, Settings_.ProcessorMode, ChoiceOff)) RelayOut(true); }

void MainWindow::RelayOut(bool resetMotion)
{
    // Without gauges (an unsupported machine or a failed first sample) there is nothing to lay
    // out; the choice is kept and takes effect at the next start.
    if (!HasGauges()) return;
    // The window is laid out first and the gauge views are built after it; the motion is reset
    // last, once the new views are there.
    LayoutWindow();
    BuildGaugeViews(false);
    if (resetMotion) ResetNeedleMotion();
}

// The setting is already stored when this is called, so without gauges only the drawing is
// skipped.
void MainWindow::RedrawFacesIfShown()
{
    if (HasGauges()) RedrawDialFaces();
}

void MainWindow::Show2Click() { if (ChooseFlag(Show2, Settings_.ShowScale, true)) RedrawFacesIfShown(); }
void MainWindow::Hide2Click() { if (ChooseFlag(Hide2, Settings_.ShowScale, false)) RedrawFacesIfShown(); }
void MainWindow::ShowCPU1Click() { if (ChooseFlag(ShowCPU1, Settings_.ShowNumber, true)) RedrawFacesIfShown(); }
void MainWindow::HideCPU1Click() { if (ChooseFlag(HideCPU1, Settings_.ShowNumber, false)) RedrawFacesIfShown(); }

// A new hand colour shows at the next frame: no band matches 99, so every needle reloads.
void MainWindow::Blue1Click() { if (Choose(Blue1, Settings_.GrayHand, ChoiceOn)) Tick.ForgetDrawnBands(); }
void MainWindow::Orange1Click() { if (Choose(Orange1, Settings_.GrayHand, ChoiceOff)) Tick.ForgetDrawnBands(); }

// The usage numbers follow at the next sampling tick.
void MainWindow::Show1Click() { ChooseFlag(Show1, Settings_.ShowUsage, true); }
void MainWindow::Hide1Click() { ChooseFlag(Hide1, Settings_.ShowUsage, false); }

// --- speed and opacity always act, even on the current choice

void MainWindow::SpeedClick(QAction* item, std::uint8_t fps)
{
    SetCheck(item);
    SetFrameRate(fps);
}

void MainWindow::OpacityClick(QAction* item, std::uint8_t value)
{
    // Stored first, because ApplyOpacity is given no value of its own.
    Settings_.Opacity = value;
    ApplyOpacity();
    SetCheck(item);
}

void MainWindow::StayonTop1Click()
{
    // Any non-zero value flips to 0, and 0 to 1. The mark is then set from the setting, not from
    // the click, which RestoreMarks has already undone.
    Settings_.StayOnTop = IsFlagOn(Settings_.StayOnTop) ? 0 : 1;
    ApplyStayOnTop();
    BringToForeground();
    SetCheck(StayonTop1, IsFlagOn(Settings_.StayOnTop));
}

void MainWindow::ApplyStayOnTop()
{
    // Changing the flag hides the window, so nothing is done when a created window already has the
    // right one. Before creation the flag is set regardless, and the window is made with it.
    const bool onTop = IsFlagOn(Settings_.StayOnTop);
    if (testAttribute(Qt::WA_WState_Created) && bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Read before the flag changes; afterwards isVisible() would be false and the window would
    // stay hidden.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it; a gadget on show stays on show.
    if (wasVisible) show();
}

void MainWindow::BringToForeground()
{
    // After Stay on Top is switched off this does nothing, so the window is neither raised nor
    // given the focus.
    if (!IsFlagOn(Settings_.StayOnTop)) return;
    raise();
    activateWindow();
}

void MainWindow::AutoRun1Click()
{
    Settings_.AutoRunEnabled = IsFlagOn(Settings_.AutoRunEnabled) ? 0 : 1;
    SetCheck(AutoRun1, IsFlagOn(Settings_.AutoRunEnabled));
    AutoRunner1->SetAutoRun(IsFlagOn(Settings_.AutoRunEnabled));
}

void MainWindow::Talvork1Click()
{
    Services.OpenPage(HelpPage);
}

void MainWindow::About1Click()
{
    if (!Form2) return;
    // show() does nothing to a window already on show, so raising and activating it is what brings
    // an open About window out from behind others.
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void MainWindow::Minimize1Click()
{
    showMinimized();
}

void MainWindow::Exit1Click()
{
    ShutdownProgram();
}

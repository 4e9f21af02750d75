#include "desktop/qt/about/AboutWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QString>

#include <stdexcept>

#include <utility>

#include "about/ProcessorProbe.h"
#include "geometry/Scaling.h"
#include "resources/GaugeArtwork.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/about/AboutControls.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "linux/LinuxProcessor.h"
#include "desktop/qt/ErrorBox.h"
#include "desktop/qt/MouseButtons.h"
#include "linux/SystemPageLauncher.h"

namespace {

void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

bool IsMouseEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// The point in the control's own coordinates, taken against where the window is now rather than
// where the display server had it when the event left: while the window is being moved the two
// differ, and the difference would make the drag shake.
QPoint ControlPoint(const QWidget* control, const QMouseEvent* event)
{
    return control->mapFromGlobal(event->globalPosition()).toPoint();
}

}  // namespace

AboutWindow::AboutWindow(AboutServices services, QWidget* parent, const AboutWindowLook& look)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      services_(std::move(services)),
      look_(look),
      ownProcessor_(services_.Processor ? nullptr : std::make_unique<LinuxProcessor>()),
      ownLauncher_(services_.Launcher ? nullptr : std::make_unique<SystemPageLauncher>()),
      box_(*this, services_.Processor ? *services_.Processor : *ownProcessor_)
{
    setObjectName(QStringLiteral("aboutWindow"));
    // Escape and Return close it, as OK does, once it has the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QString::fromStdString(look_.Caption));
    setFixedSize(look_.ClientWidth, look_.ClientHeight);
    // A hidden helper window: it must never keep the program alive, nor count as its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    SetTextColour(this, QPalette::Window, ToQColor(look_.Background));
    setFont(ToQFont(look_.WindowFont));

    BuildControls();
}

AboutWindow::~AboutWindow() = default;

QWidget* AboutWindow::MakeControl(const AboutControlLook& control)
{
    switch (control.Kind) {
    case AboutControlKind::Label:
    case AboutControlKind::Link: {
        auto* label = new AntialiasedLabel(this, /*storedAntialiased=*/false);
        label->SetTransparent(true);
        label->setFont(ToQFont(control.Font));
        SetTextColour(label, QPalette::WindowText, ToQColor(control.Ink));
        label->setText(QString::fromStdString(control.Text));
        label->move(control.Box.Left, control.Box.Top);
        label->adjustSize();
        if (control.Kind == AboutControlKind::Link) label->setCursor(Qt::PointingHandCursor);
        return label;
    }
    case AboutControlKind::Picture: {
        auto* image = new AboutImage(this);
        image->setGeometry(ToQRect(control.Box));
        // Drawn for the desktop's scale: the emblem at its box's size, the band with the scaled
        // number of rows, stretched to its box as designed.
        const QImage picture = control.Picture == AboutPicture::Emblem
            ? AboutEmblem(control.Box.Height)
            : AboutTitleBand(ScaledLength(BandDesignedHeight, look_.Scale));
        image->SetPicture(control.KeyOutGround ? KeyOutBottomLeftColour(picture) : picture, /*stretch=*/true);
        return image;
    }
    case AboutControlKind::Outline: {
        auto* outline = new OutlineShape(this);
        outline->setGeometry(ToQRect(control.Box));
        outline->SetPenColour(ToQColor(control.Ink));
        return outline;
    }
    case AboutControlKind::OkButton: {
        auto* button = new FlatButton(this);
        button->setGeometry(ToQRect(control.Box));
        button->setText(QString::fromStdString(control.Text));
        button->setFont(ToQFont(control.Font));
        SetTextColour(button, QPalette::ButtonText, ToQColor(control.Ink));
        button->SetPressedFill(ToQColor(look_.PressedFill));
        connect(button, &QAbstractButton::clicked, this, [this] { box_.OkClicked(); });
        return button;
    }
    }
    throw std::logic_error("An About window control of a kind this window cannot make: " + control.Name);
}

void AboutWindow::BuildControls()
{
    // Made from the back of the stacking order to the front: a later sibling lies above.
    for (const AboutControlLook& control : look_.Controls) {
        QWidget* widget = MakeControl(control);
        widget->setObjectName(QString::fromStdString(control.Name));
        // The button takes its own presses; everything else reports them here.
        if (control.Kind != AboutControlKind::OkButton && control.Kind != AboutControlKind::Outline)
            widget->installEventFilter(this);
        controls_.push_back(PlacedControl{widget, &control});
    }
}

const AboutControlLook* AboutWindow::LookOf(const QObject* widget) const
{
    for (const PlacedControl& placed : controls_)
        if (placed.Widget == widget) return placed.Look;
    return nullptr;
}

void AboutWindow::setVisible(bool visible)
{
    if (visible)
        box_.Show();
    else
        box_.Hide();
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: box_.KeyPressed(AboutKey::Escape); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: box_.KeyPressed(AboutKey::Return); break;
    default: box_.KeyPressed(AboutKey::Other); QWidget::keyPressEvent(event); break;
    }
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    box_.CloseRequested();
    // Accepting hides the window without destroying it (it is not deleted on close). Refusing
    // instead would also refuse the application's own close-all at quit and keep it running.
    event->accept();
}

void AboutWindow::ForwardMouse(const QWidget* control, const QMouseEvent* event)
{
    const QPoint local = ControlPoint(control, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A second press in quick succession is still a press: it may start a drag as well.
    case QEvent::MouseButtonDblClick:
        box_.MousePressed(ButtonOf(event->button()), local.x(), local.y());
        break;
    case QEvent::MouseMove:
        box_.MouseMoved(local.x(), local.y());
        break;
    case QEvent::MouseButtonRelease:
        box_.MouseReleased(ButtonOf(event->button()));
        break;
    default:
        break;
    }
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    ForwardMouse(this, event);
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event)
{
    ForwardMouse(this, event);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event)
{
    ForwardMouse(this, event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    const AboutControlLook* control = LookOf(watched);
    if (!control || !IsMouseEvent(event)) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    switch (control->Kind) {
    // The pictures are part of the background: the window can be dragged by them too.
    case AboutControlKind::Picture: ForwardMouse(static_cast<QWidget*>(watched), mouse); return true;
    case AboutControlKind::Link: ForwardLinkMouse(static_cast<QWidget*>(watched), control->Link, mouse); return true;
    // A label keeps its presses: a plain label would hand them on to the window and start a drag.
    case AboutControlKind::Label: return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

void AboutWindow::ForwardLinkMouse(QWidget* link, AboutLink page, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (event->type() == QEvent::MouseButtonPress) {
        pressedLink_ = link;
        return;
    }
    if (event->type() != QEvent::MouseButtonRelease) return;
    // A click is a press and a release on the same link; sliding off before letting go cancels it.
    const bool click = pressedLink_ == link && link->rect().contains(ControlPoint(link, event));
    pressedLink_ = nullptr;
    if (click) box_.LinkClicked(page);
}

void AboutWindow::SetProcessorLines(const ProcessorLines& lines)
{
    for (const PlacedControl& placed : controls_) {
        const std::string* text = nullptr;
        switch (placed.Look->Line) {
        case ProcessorLineKind::Brand: text = &lines.Brand; break;
        case ProcessorLineKind::Type: text = &lines.Type; break;
        case ProcessorLineKind::Speed: text = &lines.Speed; break;
        case ProcessorLineKind::None: continue;
        }
        auto* label = static_cast<QLabel*>(placed.Widget);
        label->setText(QString::fromStdString(*text));
        label->adjustSize();
    }
}

bool AboutWindow::IsShown() const
{
    return isVisible();
}

// The two below bypass this class's setVisible, which hands every show and hide to the behaviour.
void AboutWindow::ShowWindow()
{
    QWidget::setVisible(true);
}

void AboutWindow::HideWindow()
{
    QWidget::setVisible(false);
}

void AboutWindow::RaiseWindow()
{
    raise();
}

PixelRect AboutWindow::Frame() const
{
    return {x(), y(), width(), height()};
}

void AboutWindow::MoveTo(WindowPosition position)
{
    move(position.Left, position.Top);
}

PixelRect AboutWindow::OpeningMonitor() const
{
    QRect desktop(0, 0, look_.ClientWidth, look_.ClientHeight);
    if (services_.Monitor) {
        desktop = services_.Monitor();
    } else if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        desktop = screen->geometry();
    } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        desktop = primary->geometry();
    }
    return {desktop.x(), desktop.y(), desktop.width(), desktop.height()};
}

bool AboutWindow::StartBrowser(const std::string& address)
{
    return (services_.Launcher ? *services_.Launcher : *ownLauncher_).StartBrowser(address);
}

bool AboutWindow::OpenWithDesktop(const std::string& address)
{
    return (services_.Launcher ? *services_.Launcher : *ownLauncher_).OpenWithDesktop(address);
}

void AboutWindow::ShowError(const std::string& text)
{
    NewErrorBox(QString::fromStdString(text), this)->show();
}

#include "desktop/qt/about/AboutWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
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
#include "desktop/qt/MainWindowServices.h"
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
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

}  // namespace

AboutWindow::AboutWindow(AboutServices services, QWidget* parent, const AboutWindowLook& look)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      services_(std::move(services)),
      look_(look),
      ownProcessor_(services_.Processor ? nullptr : std::make_unique<LinuxProcessor>()),
      ownLauncher_(services_.Launcher ? nullptr : std::make_unique<SystemPageLauncher>()),
      box_(*this, services_.Processor ? *services_.Processor : *ownProcessor_, look_.Controls)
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
        if (AboutCursorOver(control.Kind) == AboutCursor::Hand) label->setCursor(Qt::PointingHandCursor);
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
        // Every press on a control is reported here, and what it means is the behaviour's to say.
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
    default:
        box_.KeyPressed(AboutKey::Other);
        QWidget::keyPressEvent(event);
        break;
    }
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    box_.CloseRequested();
    // Accepting hides the window without destroying it (it is not deleted on close). Refusing
    // instead would also refuse the application's own close-all at quit and keep it running.
    event->accept();
}

AboutControlAt AboutWindow::ControlAt(QPoint at) const
{
    const QWidget* child = childAt(at);
    for (std::size_t index = 0; index < controls_.size(); ++index)
        if (controls_[index].Widget == child) return index;
    return std::nullopt;
}

void AboutWindow::ForwardMouse(const QMouseEvent* event)
{
    // Taken against where the window is now rather than where the display server had it when the
    // event left.
    const QPoint at = mapFromGlobal(event->globalPosition()).toPoint();
    const AboutControlAt control = ControlAt(at);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        box_.PointerPressed(ButtonOf(event->button()), AboutPress::Single, control, at.x(), at.y());
        break;
    case QEvent::MouseButtonDblClick:
        box_.PointerPressed(ButtonOf(event->button()), AboutPress::Double, control, at.x(), at.y());
        break;
    case QEvent::MouseMove: box_.PointerMoved(control, at.x(), at.y()); break;
    case QEvent::MouseButtonRelease: box_.PointerReleased(ButtonOf(event->button()), control); break;
    default: break;
    }
}

void AboutWindow::mousePressEvent(QMouseEvent* event) { ForwardMouse(event); }

void AboutWindow::mouseMoveEvent(QMouseEvent* event) { ForwardMouse(event); }

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) { ForwardMouse(event); }

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!LookOf(watched) || !IsMouseEvent(event)) return QWidget::eventFilter(watched, event);
    // Kept from the control itself: a plain label would hand a press on to the window, and the
    // button would decide its own clicks.
    ForwardMouse(static_cast<QMouseEvent*>(event));
    return true;
}

void AboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    auto* label = static_cast<QLabel*>(controls_.at(control).Widget);
    label->setText(QString::fromStdString(text));
    label->adjustSize();
}

void AboutWindow::ShowOkPressed(bool pressed)
{
    for (const PlacedControl& placed : controls_)
        if (placed.Look->Kind == AboutControlKind::OkButton)
            static_cast<FlatButton*>(placed.Widget)->ShowPressed(pressed);
}

bool AboutWindow::IsShown() const { return isVisible(); }

// The two below bypass this class's setVisible, which hands every show and hide to the behaviour.
void AboutWindow::ShowWindow() { QWidget::setVisible(true); }

void AboutWindow::HideWindow() { QWidget::setVisible(false); }

void AboutWindow::RaiseWindow() { raise(); }

PixelRect AboutWindow::Frame() const { return {x(), y(), width(), height()}; }

void AboutWindow::MoveTo(WindowPosition position) { move(position.Left, position.Top); }

MonitorSet AboutWindow::Monitors() const
{
    return services_.Monitors ? services_.Monitors() : MonitorsOf(QtDesktopServices());
}

WindowPosition AboutWindow::Pointer() const
{
    const QPoint pointer = services_.Pointer ? services_.Pointer() : QCursor::pos();
    return {pointer.x(), pointer.y()};
}

bool AboutWindow::StartBrowser(const std::string& address)
{
    return (services_.Launcher ? *services_.Launcher : *ownLauncher_).StartBrowser(address);
}

bool AboutWindow::OpenWithDesktop(const std::string& address)
{
    return (services_.Launcher ? *services_.Launcher : *ownLauncher_).OpenWithDesktop(address);
}

void AboutWindow::ShowError(const std::string& text) { NewErrorBox(QString::fromStdString(text), this)->show(); }

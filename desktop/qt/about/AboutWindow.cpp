#include "desktop/qt/about/AboutWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QString>
#include <QStringList>

#include <utility>

#include "desktop/qt/Artwork.h"
#include "desktop/qt/ErrorBox.h"
#include "desktop/qt/MainWindowServices.h"
#include "desktop/qt/MouseButtons.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "linux/LinuxProcessor.h"
#include "linux/SystemPageLauncher.h"

AboutWindow::AboutWindow(AboutServices services, QWidget* parent, const AboutWindowLook& look)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      services_(std::move(services)),
      ownProcessor_(services_.Processor ? nullptr : std::make_unique<LinuxProcessor>()),
      ownLauncher_(services_.Launcher ? nullptr : std::make_unique<SystemPageLauncher>()),
      drawing_(look, fonts_, ProgramArtwork()),
      box_(*this, services_.Processor ? *services_.Processor : *ownProcessor_, look.Controls)
{
    setObjectName(QStringLiteral("aboutWindow"));
    // Escape and Return close it, as OK does, once it has the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QString::fromStdString(look.Caption));
    setFixedSize(look.ClientWidth, look.ClientHeight);
    // A hidden helper window: it must never keep the program alive, nor count as its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The picture covers every pixel: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held too, for the hand over a link.
    setMouseTracking(true);
    DescribeTexts();
}

AboutWindow::~AboutWindow() = default;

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

void AboutWindow::ForwardMouse(const QMouseEvent* event)
{
    // Taken against where the window is now rather than where the display server had it when the
    // event left.
    const QPoint at = mapFromGlobal(event->globalPosition()).toPoint();
    const AboutControlAt control = drawing_.ControlAt(at.x(), at.y());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        box_.PointerPressed(ButtonOf(event->button()), AboutPress::Single, control, at.x(), at.y());
        break;
    case QEvent::MouseButtonDblClick:
        box_.PointerPressed(ButtonOf(event->button()), AboutPress::Double, control, at.x(), at.y());
        break;
    case QEvent::MouseMove:
        setCursor(drawing_.CursorOver(control) == AboutCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        box_.PointerMoved(control, at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease: box_.PointerReleased(ButtonOf(event->button()), control); break;
    default: break;
    }
}

void AboutWindow::mousePressEvent(QMouseEvent* event) { ForwardMouse(event); }

void AboutWindow::mouseMoveEvent(QMouseEvent* event) { ForwardMouse(event); }

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) { ForwardMouse(event); }

void AboutWindow::paintEvent(QPaintEvent* event)
{
    if (drawing_.Pixels().IsNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect(), ImageView(drawing_.Pixels()), event->rect());
}

void AboutWindow::SetLabelText(std::size_t control, const std::string& text)
{
    update(ToQRect(drawing_.SetLabelText(control, text)));
    DescribeTexts();
}

void AboutWindow::DescribeTexts()
{
    // The window's texts in the look's order, for an assistive tool: the window is one
    // picture to everybody else.
    QStringList texts;
    for (std::size_t control = 0; control < drawing_.Look().Controls.size(); ++control)
        if (!drawing_.Text(control).empty()) texts << QString::fromStdString(drawing_.Text(control));
    setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

void AboutWindow::ShowOkPressed(bool pressed) { update(ToQRect(drawing_.ShowOkPressed(pressed))); }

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

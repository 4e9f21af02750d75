#include "desktop/qt/about/AboutWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QString>

#include <utility>

#include "about/ProcessorProbe.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/about/AboutControls.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "linux/LinuxProcessor.h"
#include "desktop/qt/ErrorBox.h"
#include "linux/SystemPageLauncher.h"

namespace {

const QColor TextGrey(0x4F, 0x51, 0x51);
const QColor LinkBlue(0x44, 0x77, 0xC4);
const QColor TitleBlue(0x24, 0x7D, 0x9F);
const QColor ValueOrange(0xDB, 0x8B, 0x33);
const QColor BandText(0xAE, 0xAF, 0xBD);
const QColor OutlineGrey(0x56, 0x58, 0x61);

const char* const NoticeText = "Copyright (C) 2026 Velkora. All rights reserved.";

QFont VerdanaFont(int pixelSize, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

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

MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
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

AboutWindow::AboutWindow(AboutServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      services(std::move(services)),
      ownProcessor(this->services.processor ? nullptr : std::make_unique<LinuxProcessor>()),
      ownLauncher(this->services.launcher ? nullptr : std::make_unique<SystemPageLauncher>()),
      box(*this, this->services.processor ? *this->services.processor : *ownProcessor)
{
    setObjectName(QStringLiteral("aboutWindow"));
    // Escape and Return close it, as OK does, once it has the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(AboutClientWidth, AboutClientHeight);
    // A hidden helper window: it must never keep the program alive, nor count as its last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    SetTextColour(this, QPalette::Window, Qt::black);
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setPixelSize(11);
    setFont(formFont);

    BuildControls();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::BuildControls()
{
    // Made from the back of the stacking order to the front: a later sibling lies above.
    auto label = [this](AntialiasedLabel*& slot, const char* name, QPoint at, const QString& text,
                        const QFont& font, const QColor& colour) {
        slot = new AntialiasedLabel(this, /*storedAntialiased=*/false);
        slot->setObjectName(QString::fromLatin1(name));
        slot->SetTransparent(true);
        slot->setFont(font);
        SetTextColour(slot, QPalette::WindowText, colour);
        slot->setText(text);
        slot->move(at);
        slot->adjustSize();
        slot->installEventFilter(this);
    };
    auto link = [&](AntialiasedLabel*& slot, const char* name, QPoint at, const char* text) {
        label(slot, name, at, QString::fromLatin1(text), VerdanaFont(12, false, true), LinkBlue);
        slot->setCursor(Qt::PointingHandCursor);
    };
    // A value label carries its own name until the first showing fills it, which happens before
    // the window is ever visible.
    auto value = [&](AntialiasedLabel*& slot, const char* name, QPoint at) {
        label(slot, name, at, QString::fromLatin1(name), VerdanaFont(12, true), ValueOrange);
    };

    label(noticeLabel, "noticeLabel", {104, 101}, QString::fromUtf8(NoticeText), VerdanaFont(12), TextGrey);

    emblem = new AboutImage(this);
    emblem->setObjectName(QStringLiteral("emblem"));
    emblem->move(22, 72);
    emblem->SetPicture(KeyOutBottomLeftColour(AboutEmblem()), /*stretch=*/false);
    emblem->installEventFilter(this);

    link(websiteLink, "websiteLink", {19, 150}, "Website");
    link(termsLink, "termsLink", {26, 182}, "Terms");
    link(contactLink, "contactLink", {22, 214}, "Contact");

    label(titleLabel, "titleLabel", {104, 72}, QString::fromStdString(AboutTitleText()), VerdanaFont(19), TitleBlue);
    label(brandCaption, "brandCaption", {104, 150}, QStringLiteral("CPU Brand: "), VerdanaFont(12), TextGrey);
    value(brandValue, "brandValue", {194, 150});
    label(typeCaption, "typeCaption", {104, 182}, QStringLiteral("CPU Type:"), VerdanaFont(12), TextGrey);
    value(typeValue, "typeValue", {194, 182});
    label(speedCaption, "speedCaption", {104, 214}, QStringLiteral("CPU Speed:"), VerdanaFont(12), TextGrey);
    value(speedValue, "speedValue", {194, 214});

    okOutline = new OutlineShape(this);
    okOutline->setObjectName(QStringLiteral("okOutline"));
    okOutline->setGeometry(251, 256, 68, 33);
    okOutline->SetPenColour(OutlineGrey);

    // Lies exactly over the outline, which serves as its frame.
    okButton = new FlatButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(okOutline->geometry());
    okButton->setText(QStringLiteral("OK"));
    okButton->setFont(VerdanaFont(13, true));
    SetTextColour(okButton, QPalette::ButtonText, TextGrey);
    connect(okButton, &QAbstractButton::clicked, this, [this] { box.OkClicked(); });

    titleBand = new AboutImage(this);
    titleBand->setObjectName(QStringLiteral("titleBand"));
    titleBand->setGeometry(0, 0, AboutClientWidth, 44);
    titleBand->SetPicture(AboutTitleBand(), /*stretch=*/true);
    titleBand->installEventFilter(this);

    label(bandCaption, "bandCaption", {12, 12}, QStringLiteral("About"), VerdanaFont(16), BandText);
}

void AboutWindow::setVisible(bool visible)
{
    if (visible)
        box.Show();
    else
        box.Hide();
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: box.KeyPressed(AboutKey::Escape); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: box.KeyPressed(AboutKey::Return); break;
    default: box.KeyPressed(AboutKey::Other); QWidget::keyPressEvent(event); break;
    }
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    box.CloseRequested();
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
        box.MousePressed(ButtonOf(event->button()), local.x(), local.y());
        break;
    case QEvent::MouseMove:
        box.MouseMoved(local.x(), local.y());
        break;
    case QEvent::MouseButtonRelease:
        box.MouseReleased(ButtonOf(event->button()));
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
    if (!IsMouseEvent(event)) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    // The pictures are part of the background: the window can be dragged by them too.
    if (watched == emblem || watched == titleBand) {
        ForwardMouse(static_cast<QWidget*>(watched), mouse);
        return true;
    }

    auto* label = qobject_cast<AntialiasedLabel*>(watched);
    if (!label) return QWidget::eventFilter(watched, event);
    // A label keeps its presses: a plain label would hand them on to the window and start a drag.
    if (label == websiteLink || label == termsLink || label == contactLink) ForwardLinkMouse(label, mouse);
    return true;
}

void AboutWindow::ForwardLinkMouse(AntialiasedLabel* link, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (event->type() == QEvent::MouseButtonPress) {
        pressedLink = link;
        return;
    }
    if (event->type() != QEvent::MouseButtonRelease) return;
    // A click is a press and a release on the same link; sliding off before letting go cancels it.
    const bool click = pressedLink == link && link->rect().contains(ControlPoint(link, event));
    pressedLink = nullptr;
    if (!click) return;
    if (link == websiteLink)
        box.LinkClicked(AboutLink::Website);
    else if (link == termsLink)
        box.LinkClicked(AboutLink::Terms);
    else
        box.LinkClicked(AboutLink::Contact);
}

void AboutWindow::SetProcessorLines(const ProcessorLines& lines)
{
    brandValue->setText(QString::fromStdString(lines.Brand));
    typeValue->setText(QString::fromStdString(lines.Type));
    speedValue->setText(QString::fromStdString(lines.Speed));
    for (AntialiasedLabel* valueLabel : {brandValue, typeValue, speedValue}) valueLabel->adjustSize();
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

PixelRect AboutWindow::DesktopArea() const
{
    QRect desktop(0, 0, AboutClientWidth, AboutClientHeight);
    if (services.desktop) {
        desktop = services.desktop();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        desktop = screen->virtualGeometry();
    }
    return {desktop.x(), desktop.y(), desktop.width(), desktop.height()};
}

bool AboutWindow::StartBrowser(const std::string& address)
{
    return (services.launcher ? *services.launcher : *ownLauncher).StartBrowser(address);
}

bool AboutWindow::OpenWithDesktop(const std::string& address)
{
    return (services.launcher ? *services.launcher : *ownLauncher).OpenWithDesktop(address);
}

void AboutWindow::ShowError(const std::string& text)
{
    NewErrorBox(QString::fromStdString(text), this)->show();
}

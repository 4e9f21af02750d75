#include "desktop/qt/about/AboutWindow.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <string>
#include <utility>

#include "about/ProcessorProbe.h"
#include "linux/LinuxProcessor.h"
#include "desktop/qt/about/AntialiasedLabel.h"
#include "desktop/qt/about/AboutControls.h"
#include "app/Product.h"
#include "app/SiteAddress.h"
#include "linux/OpenSitePage.h"
#include "desktop/qt/Artwork.h"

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

// The point in the control's own coordinates, taken against where the window is now rather than
// where the display server had it when the event left: while the window is being moved the two
// differ, and the difference would make the drag shake.
QPoint ControlPoint(const QWidget* control, const QMouseEvent* event)
{
    return control->mapFromGlobal(event->globalPosition()).toPoint();
}

}  // namespace

QPoint AboutCentredPosition(const QRect& desktop, QSize window)
{
    const int left = std::max(0, (desktop.width() - window.width()) / 2);
    const int top = std::max(0, (desktop.height() - window.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

AboutWindow::AboutWindow(AboutServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Services(std::move(services))
{
    setObjectName(QStringLiteral("Form2"));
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
    FormCreate();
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

    label(AALabel2, "AALabel2", {104, 101}, QString::fromUtf8(NoticeText), VerdanaFont(12), TextGrey);

    Image1 = new AboutImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(22, 72);
    Image1->SetPicture(KeyOutBottomLeftColour(AboutEmblem()), /*stretch=*/false);
    Image1->installEventFilter(this);

    link(AALabel5, "AALabel5", {19, 150}, "Website");
    link(AALabel6, "AALabel6", {26, 182}, "Terms");
    link(AALabel7, "AALabel7", {22, 214}, "Contact");

    const QString title = QString::fromUtf8(ProductName.data(), static_cast<qsizetype>(ProductName.size())) +
                          QStringLiteral("  1.20");
    label(AALabel1, "AALabel1", {104, 72}, title, VerdanaFont(19), TitleBlue);
    label(AALabel9, "AALabel9", {104, 150}, QStringLiteral("CPU Brand: "), VerdanaFont(12), TextGrey);
    label(AALabel10, "AALabel10", {194, 150}, QStringLiteral("AALabel10"), VerdanaFont(12, true), ValueOrange);
    label(AALabel11, "AALabel11", {104, 182}, QStringLiteral("CPU Type:"), VerdanaFont(12), TextGrey);
    label(AALabel12, "AALabel12", {194, 182}, QStringLiteral("AALabel12"), VerdanaFont(12, true), ValueOrange);
    label(AALabel13, "AALabel13", {104, 214}, QStringLiteral("CPU Speed:"), VerdanaFont(12), TextGrey);
    label(AALabel14, "AALabel14", {194, 214}, QStringLiteral("AALabel14"), VerdanaFont(12, true), ValueOrange);

    Shape3 = new OutlineShape(this);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setGeometry(251, 256, 68, 33);
    Shape3->SetPenColour(OutlineGrey);

    SpeedButton1 = new FlatButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(Shape3->geometry());
    SpeedButton1->setText(QStringLiteral("OK"));
    SpeedButton1->setFont(VerdanaFont(13, true));
    SetTextColour(SpeedButton1, QPalette::ButtonText, TextGrey);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });

    Image2 = new AboutImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, AboutClientWidth, 44);
    Image2->SetPicture(AboutTitleBand(), /*stretch=*/true);
    Image2->installEventFilter(this);

    label(AALabel8, "AALabel8", {12, 12}, QStringLiteral("About"), VerdanaFont(16), BandText);
}

void AboutWindow::FormCreate()
{
    AboutDragging_ = false;
}

void AboutWindow::FormShow()
{
    ProcessorPort& processor = Processor();
    AALabel10->setText(QString::fromStdString(BrandText(processor)));
    AALabel12->setText(QString::fromStdString(TypeText(processor)));
    AALabel14->setText(QString::fromStdString(SpeedText(processor)));
    AALabel10->adjustSize();
    AALabel12->adjustSize();
    AALabel14->adjustSize();
}

void AboutWindow::setVisible(bool visible)
{
    if (visible && isVisible()) {
        raise();
        return;
    }
    if (visible) {
        FormShow();
        if (!Placed) {
            move(AboutCentredPosition(Desktop(), size()));
            Placed = true;
        }
    }
    QWidget::setVisible(visible);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    // Accepting hides the window without destroying it (it is not deleted on close). Refusing
    // instead would also refuse the application's own close-all at quit and keep it running.
    event->accept();
}

void AboutWindow::SpeedButton1Click()
{
    hide();
}

void AboutWindow::FormMouseDown(Qt::MouseButton button, QPoint local)
{
    if (button != Qt::LeftButton) return;
    AboutDragging_ = true;
    AboutDragX = local.x();
    AboutDragY = local.y();
}

void AboutWindow::FormMouseMove(QPoint local)
{
    if (!AboutDragging_) return;
    // The grabbed point is kept, so the pointer stays on it as the window follows.
    move(x() + local.x() - AboutDragX, y() + local.y() - AboutDragY);
}

void AboutWindow::FormMouseUp()
{
    AboutDragging_ = false;
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), ControlPoint(this, event));
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(ControlPoint(this, event));
}

void AboutWindow::mouseReleaseEvent(QMouseEvent*)
{
    FormMouseUp();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsMouseEvent(event)) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);

    if (watched == Image1 || watched == Image2) {
        const QPoint local = ControlPoint(static_cast<QWidget*>(watched), mouse);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FormMouseDown(mouse->button(), local);
            break;
        case QEvent::MouseMove:
            FormMouseMove(local);
            break;
        default:
            FormMouseUp();
            break;
        }
        return true;
    }

    auto* label = qobject_cast<AntialiasedLabel*>(watched);
    if (!label) return QWidget::eventFilter(watched, event);
    // A label keeps its presses: a plain label would hand them on to the window and start a drag.
    if (label == AALabel5 || label == AALabel6 || label == AALabel7) {
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            PressedLink = label;
        } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            const bool click = PressedLink == label && label->rect().contains(ControlPoint(label, mouse));
            PressedLink = nullptr;
            if (click) {
                if (label == AALabel5) AALabel5Click();
                else if (label == AALabel6) AALabel6Click();
                else AALabel7Click();
            }
        }
    }
    return true;
}

void AboutWindow::AALabel5Click()
{
    OpenPage(WebsitePage);
}

void AboutWindow::AALabel6Click()
{
    OpenPage(TermsPage);
}

void AboutWindow::AALabel7Click()
{
    OpenPage(ContactPage);
}

void AboutWindow::OpenPage(std::string_view pagePath)
{
    OpenSitePage(pagePath, Launcher());
}

ProcessorPort& AboutWindow::Processor()
{
    if (Services.Processor) return *Services.Processor;
    if (!OwnProcessor) OwnProcessor = std::make_unique<LinuxProcessor>();
    return *OwnProcessor;
}

PageLauncher& AboutWindow::Launcher()
{
    if (Services.Launcher) return *Services.Launcher;
    if (!OwnLauncher) OwnLauncher = std::make_unique<SystemPageLauncher>();
    return *OwnLauncher;
}

QRect AboutWindow::Desktop() const
{
    if (Services.Desktop) return Services.Desktop();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, AboutClientWidth, AboutClientHeight);
}

#include "desktop/qt/TitlePanelView.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "app/Product.h"
#include "compositor/PictureOps.h"
#include "desktop/qt/NativeParent.h"
#include "desktop/qt/ScreenLook.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "linux/ShmPieceWindow.h"

TitlePanelView::TitlePanelView(QWidget* parent, const DrawnTitlePanel& drawing) : QWidget(parent), drawing_(drawing)
{
    // The picture covers every pixel: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(ToQRect(drawing_.Area()));
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    std::string why;
    const PixelRect box = drawing_.UsageBox();
    ownWindow_ =
        ShmPieceWindow::Connect({}, why, static_cast<std::size_t>(box.Width) * static_cast<std::size_t>(box.Height));
    if (!ownWindow_) {
        qInfo("%s", LogLine("the usage figure is painted through Qt: " + why).c_str());
        return;
    }
    serverEvents_ = new QSocketNotifier(ownWindow_->EventSocket(), QSocketNotifier::Read, this);
    connect(serverEvents_, &QSocketNotifier::activated, this, [this] {
        if (!ownWindow_->HandleEvents())
            DropOwnWindow("the X server went away");
        else if (ownWindow_->TakeExposure())
            Present();
    });
    // The top-level's X window may be made again (a change of its flags): the own window goes with
    // it and is made anew inside the new one.
    window()->installEventFilter(this);
}

void TitlePanelView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), ImageView(drawing_.Pixels()), event->rect());
}

void TitlePanelView::UsageChanged(const PixelRect& changed)
{
    if (changed.Width <= 0) return;
    // An assistive tool reads the figure as text; nobody else pays for making it one.
    if (QAccessible::isActive()) setAccessibleDescription(QString::fromStdString(drawing_.UsageText()));
    if (!ownWindow_) {
        update(ToQRect(changed));
        return;
    }
    if (placed_) Present();  // not placed yet: Relaid shows it
}

void TitlePanelView::Relaid()
{
    setGeometry(ToQRect(drawing_.Area()));
    update();
    if (!ownWindow_ || !Place()) return;
    Present();
}

void TitlePanelView::Present()
{
    if (!ownWindow_ || !placed_) return;
    ++presentCount_;
    // The box as the panel's picture holds it; the part of it past the panel's edge stays as it was.
    const PixelRect box = drawing_.UsageBox();
    Picture& piece = ownWindow_->PieceFor(PixelRect{0, 0, box.Width, box.Height});
    CopyOpaque(drawing_.Pixels(), box, piece, 0, 0);
    ownWindow_->Present();
}

bool TitlePanelView::Place()
{
    QWidget* top = window();
    const PixelRect box = drawing_.UsageBox();
    const QPoint at = mapTo(top, QPoint(box.Left, box.Top));
    std::string why;
    if (!ownWindow_->Place(NativeParentOf(top), at.x(), at.y(), box.Width, box.Height, why)) {
        DropOwnWindow(why.c_str());
        return false;
    }
    ownWindow_->SetShown(isVisibleTo(top));
    placed_ = true;
    return true;
}

void TitlePanelView::DropOwnWindow(const char* why)
{
    qInfo("%s", LogLine(std::string("the usage figure is painted through Qt from now on: ") + why).c_str());
    // Nothing else changes for the user: the panel paints the figure again.
    delete serverEvents_;
    serverEvents_ = nullptr;
    ownWindow_.reset();
    placed_ = false;
    update();
}

bool TitlePanelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WinIdChange && ownWindow_ && placed_)
        QTimer::singleShot(0, this, [this] {
            if (ownWindow_ && Place()) Present();
        });
    return QWidget::eventFilter(watched, event);
}

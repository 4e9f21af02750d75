#include "desktop/qt/gauges/GaugeArea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "app/Product.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/NativeParent.h"
#include "desktop/qt/ScreenLook.h"
#include "gauge/WindowGeometry.h"
#include "desktop/qt/gauges/FaceTexts.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "linux/ShmPieceWindow.h"

GaugeArea::GaugeArea(QWidget* parent) : QWidget(parent)
{
    // Every pixel is the board's: Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::string why;
        // A piece is at most one gauge's cell, at the scale the gauges are drawn for.
        const double scale = DesktopScale();
        const auto largestPiece = static_cast<std::size_t>(FaceWidthAt(scale)) * static_cast<std::size_t>(FaceHeightAt(scale));
        ownWindow_ = ShmPieceWindow::Connect({}, why, largestPiece);
        if (!ownWindow_) qInfo("%s", LogLine("the gauges are painted through Qt: " + why).c_str());
        if (ownWindow_) {
            serverEvents_ = new QSocketNotifier(ownWindow_->EventSocket(), QSocketNotifier::Read, this);
            connect(serverEvents_, &QSocketNotifier::activated, this, [this] {
                const bool covered = IsCovered();
                if (!ownWindow_->HandleEvents()) {
                    qInfo("%s", LogLine("the gauges are painted through Qt from now on: the X server went away").c_str());
                    DropOwnWindow();
                } else if (ownWindow_->TakeExposure()) {
                    // The server lost some of the gauges: they are drawn again, all of them.
                    board_.Invalidate();
                    Changed();
                }
                if (IsCovered() != covered) emit CoveredChanged();
            });
        }
    }
    // The toplevel's X window may be made again (a change of its flags): the own window goes
    // with it and is made anew inside the new one.
    window()->installEventFilter(this);
}

GaugeArea::~GaugeArea() = default;

void GaugeArea::CreateGauges(int count, double scale)
{
    if (scale == 1.0) {
        const auto premultiplied = [](const ListPicture& item, bool opaque) {
            return PictureFromImage(item.Picture, opaque);
        };
        const auto& pictures = GaugePictures();
        board_.CreateGauges(count, GaugeArtFrom(pictures, premultiplied),
                            std::make_unique<QtFaceTexts>(pictures[ReadoutPlate].Picture.size()));
    } else {
        GaugeArt art = DrawnGaugeArt(scale);
        const QSize plate(art.Geometry.ReadoutPlate.Width, art.Geometry.ReadoutPlate.Height);
        board_.CreateGauges(count, std::move(art), std::make_unique<QtFaceTexts>(plate));
    }
    Retarget();
}

bool GaugeArea::IsCovered() const
{
    return ownWindow_ && ownWindow_->IsCovered();
}

std::uint64_t GaugeArea::ServerRequests() const
{
    return ownWindow_ ? ownWindow_->Requests() : 0;
}

void GaugeArea::Changed()
{
    if (inFrame_ || showPending_) return;
    showPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (showPending_) ShowChanges();
    });
}

void GaugeArea::EndFrame()
{
    inFrame_ = false;
    ShowChanges();
}

void GaugeArea::ShowChanges()
{
    showPending_ = false;
    if (ownWindow_) {
        board_.Render();
        ownWindow_->Present();
        return;
    }
    const ChangedRects& changed = board_.Render();
    if (changed.IsEmpty()) return;
    const PixelRect r = changed.Bounds();
    update(QRect(r.Left, r.Top, r.Width, r.Height));
}

void GaugeArea::Retarget()
{
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    if (ownWindow_) {
        std::string why;
        if (ownWindow_->Place(NativeParentOf(window()), x(), y(), w, h, why)) {
            ownWindow_->SetShown(isVisible());
            board_.SetTarget(ownWindow_->Width(), ownWindow_->Height(), *ownWindow_);
            Changed();
            return;
        }
        qInfo("%s", LogLine("the gauges are painted through Qt from now on: " + why).c_str());
        DropOwnWindow();
    }
    if (pixels_.size() != QSize(w, h)) {
        pixels_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        board_.SetTarget(reinterpret_cast<std::uint32_t*>(pixels_.bits()), w, h,
                         static_cast<int>(pixels_.bytesPerLine() / 4));
    }
    board_.Invalidate();
    Changed();
}

void GaugeArea::DropOwnWindow()
{
    // Nothing else changes for the user.
    delete serverEvents_;
    serverEvents_ = nullptr;
    ownWindow_.reset();
    pixels_ = QImage();
    QTimer::singleShot(0, this, [this] { Retarget(); });
}

void GaugeArea::paintEvent(QPaintEvent* event)
{
    // Qt may paint (or take a picture of the widget) before the changes waiting for the event
    // loop are drawn: draw them first.
    if (showPending_) ShowChanges();
    // Under the own window Qt's pixels are never seen: leaving them untouched keeps that part of
    // Qt's copy of the window out of memory.
    if (ownWindow_ || pixels_.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), pixels_, rect);
}

void GaugeArea::resizeEvent(QResizeEvent*)
{
    if (board_.Count() > 0) Retarget();
}

void GaugeArea::showEvent(QShowEvent*)
{
    if (ownWindow_) ownWindow_->SetShown(true);
}

void GaugeArea::hideEvent(QHideEvent*)
{
    if (ownWindow_) ownWindow_->SetShown(false);
}

bool GaugeArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WinIdChange && ownWindow_ && board_.Count() > 0)
        QTimer::singleShot(0, this, [this] { Retarget(); });
    return QWidget::eventFilter(watched, event);
}

void GaugeArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    pressedOnGauge_ = board_.IsOnGauge(at.x(), at.y());
    Forward(event, &GaugeArea::MouseDown);
}

void GaugeArea::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event, &GaugeArea::MouseMove);
}

void GaugeArea::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event, &GaugeArea::MouseUp);
    pressedOnGauge_ = false;
}

void GaugeArea::Forward(QMouseEvent* event, void (GaugeArea::*signal)(QMouseEvent*))
{
    if (!pressedOnGauge_) {
        event->ignore();
        return;
    }
    emit (this->*signal)(event);
    event->accept();
}

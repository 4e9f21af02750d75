#include "desktop/qt/gauges/GaugeWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "app/Product.h"
#include "desktop/qt/Artwork.h"
#include "desktop/qt/NativeParent.h"
#include "desktop/qt/gauges/DialTextFont.h"
#include "gauge/WindowGeometry.h"
#include "linux/ShmPieceWindow.h"

GaugeWidget::GaugeWidget(QWidget* parent, double scale)
    : QWidget(parent), scale_(scale), gauges_(*this, EmbeddedArtwork())
{
    // Every pixel is the board's: Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        std::string why;
        // A piece is at most one gauge's cell, at the scale the gauges are drawn for.
        const auto largestPiece =
            static_cast<std::size_t>(FaceWidthAt(scale)) * static_cast<std::size_t>(FaceHeightAt(scale));
        ownWindow_ = ShmPieceWindow::Connect({}, why, largestPiece);
        if (!ownWindow_) qInfo("%s", LogLine("the gauges are painted through Qt: " + why).c_str());
        if (ownWindow_) {
            serverEvents_ = new QSocketNotifier(ownWindow_->EventSocket(), QSocketNotifier::Read, this);
            connect(serverEvents_, &QSocketNotifier::activated, this, [this] {
                const bool covered = IsCovered();
                if (!ownWindow_->HandleEvents()) {
                    qInfo(
                        "%s", LogLine("the gauges are painted through Qt from now on: the X server went away").c_str());
                    DropOwnWindow();
                } else if (ownWindow_->TakeExposure()) {
                    // The server lost some of the gauges: they are drawn again, all of them.
                    gauges_.Redraw();
                }
                if (IsCovered() != covered) emit CoveredChanged();
            });
        }
    }
    // The toplevel's X window may be made again (a change of its flags): the own window goes
    // with it and is made anew inside the new one.
    window()->installEventFilter(this);
}

GaugeWidget::~GaugeWidget() = default;

bool GaugeWidget::IsCovered() const { return ownWindow_ && ownWindow_->IsCovered(); }

std::uint64_t GaugeWidget::ServerRequests() const { return ownWindow_ ? ownWindow_->Requests() : 0; }

void GaugeWidget::PrepareGaugeArea(GaugeBoard&) { Retarget(); }

std::unique_ptr<DialTextFont> GaugeWidget::DialTextFontFor(const DialTextLook& look)
{
    return std::make_unique<QtDialTextFont>(look);
}

void GaugeWidget::RunOnNextTurn()
{
    QTimer::singleShot(0, this, [this] { gauges_.ShowPending(); });
}

void GaugeWidget::ShowFrame(const GaugeBoard&, const ChangedRects& rects)
{
    if (ownWindow_) {
        ownWindow_->Present();
        return;
    }
    const PixelRect r = rects.Bounds();
    update(QRect(r.Left, r.Top, r.Width, r.Height));
}

void GaugeWidget::ShowOutsideFrame(const GaugeBoard& board, const ChangedRects& rects) { ShowFrame(board, rects); }

void GaugeWidget::Retarget()
{
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    if (ownWindow_) {
        std::string why;
        if (ownWindow_->Place(NativeParentOf(window()), x(), y(), w, h, why)) {
            ownWindow_->SetShown(isVisible());
            Board().SetTarget(ownWindow_->Width(), ownWindow_->Height(), *ownWindow_);
            gauges_.Changed();
            return;
        }
        qInfo("%s", LogLine("the gauges are painted through Qt from now on: " + why).c_str());
        DropOwnWindow();
    }
    if (pixels_.size() != QSize(w, h)) {
        pixels_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        Board().SetTarget(
            reinterpret_cast<std::uint32_t*>(pixels_.bits()), w, h, static_cast<int>(pixels_.bytesPerLine() / 4));
    }
    gauges_.Redraw();
}

void GaugeWidget::DropOwnWindow()
{
    // Nothing else changes for the user.
    delete serverEvents_;
    serverEvents_ = nullptr;
    ownWindow_.reset();
    pixels_ = QImage();
    QTimer::singleShot(0, this, [this] { Retarget(); });
}

void GaugeWidget::paintEvent(QPaintEvent* event)
{
    // Qt may paint (or take a picture of the widget) before the changes waiting for the event
    // loop are drawn: draw them first.
    gauges_.ShowPending();
    // Under the own window Qt's pixels are never seen: leaving them untouched keeps that part of
    // Qt's copy of the window out of memory.
    if (ownWindow_ || pixels_.isNull()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region()) painter.drawImage(rect.topLeft(), pixels_, rect);
}

void GaugeWidget::resizeEvent(QResizeEvent*)
{
    if (Board().Count() > 0) Retarget();
}

void GaugeWidget::showEvent(QShowEvent*)
{
    if (ownWindow_) ownWindow_->SetShown(true);
}

void GaugeWidget::hideEvent(QHideEvent*)
{
    if (ownWindow_) ownWindow_->SetShown(false);
}

bool GaugeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WinIdChange && ownWindow_ && Board().Count() > 0)
        QTimer::singleShot(0, this, [this] { Retarget(); });
    return QWidget::eventFilter(watched, event);
}

void GaugeWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    pressedOnGauge_ = Board().IsOnGauge(at.x(), at.y());
    Forward(event, &GaugeWidget::MouseDown);
}

void GaugeWidget::mouseMoveEvent(QMouseEvent* event) { Forward(event, &GaugeWidget::MouseMove); }

void GaugeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event, &GaugeWidget::MouseUp);
    pressedOnGauge_ = false;
}

void GaugeWidget::Forward(QMouseEvent* event, void (GaugeWidget::*signal)(QMouseEvent*))
{
    if (!pressedOnGauge_) {
        event->ignore();
        return;
    }
    emit(this->*signal)(event);
    event->accept();
}

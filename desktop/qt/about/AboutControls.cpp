#include "desktop/qt/about/AboutControls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "desktop/qt/ScreenLook.h"
#include "look/AboutWindowLook.h"

AboutImage::AboutImage(QWidget* parent) : QWidget(parent) {}

void AboutImage::SetPicture(const QImage& picture, bool stretch)
{
    picture_ = picture;
    stretch_ = stretch;
    if (!stretch_) resize(picture_.size());
    update();
}

void AboutImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Plain pixel replication, no smoothing: the band is a row-per-colour gradient and keeps
    // its crisp rows.
    if (stretch_)
        painter.drawImage(rect(), picture_);
    else
        painter.drawImage(QPoint(0, 0), picture_);
}

QImage KeyOutBottomLeftColour(const QImage& picture)
{
    if (picture.isNull()) return picture;
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
    return keyed;
}

OutlineShape::OutlineShape(QWidget* parent) : QWidget(parent) {}

void OutlineShape::SetPenColour(const QColor& colour)
{
    penColour_ = colour;
    update();
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(penColour_);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines the outermost ring of pixels exactly.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

void FlatButton::ShowPressed(bool pressed)
{
    shownPressed_ = pressed;
    update();
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const PixelRect box{0, 0, width(), height()};
    // Pressing shows as a faint fill inside whatever frame lies beneath, so the caption stays
    // the only thing the button draws while at rest.
    if (shownPressed_) painter.fillRect(ToQRect(OkPressedFill(box)), pressedFill_);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    // Qt places text between pixels: the exact corner, as its own centring would.
    const QFontMetricsF metrics(font());
    const PointF caption = CentredCaption(box, metrics.horizontalAdvance(text()), metrics.height()).Exact;
    painter.drawText(QPointF(caption.X, caption.Y + metrics.ascent()), text());
}

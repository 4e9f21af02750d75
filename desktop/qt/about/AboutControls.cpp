#include "desktop/qt/about/AboutControls.h"

#include <QPainter>
#include <QPen>

AboutImage::AboutImage(QWidget* parent) : QWidget(parent) {}

void AboutImage::SetPicture(const QImage& picture, bool stretch)
{
    Picture_ = picture;
    Stretch_ = stretch;
    if (!Stretch_) resize(Picture_.size());
    update();
}

void AboutImage::paintEvent(QPaintEvent*)
{
    if (Picture_.isNull()) return;
    QPainter painter(this);
    // Plain pixel replication, no smoothing: the band is a row-per-colour gradient and keeps
    // its crisp rows.
    if (Stretch_)
        painter.drawImage(rect(), Picture_);
    else
        painter.drawImage(QPoint(0, 0), Picture_);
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
    PenColour_ = colour;
    update();
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(PenColour_);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen outlines the outermost ring of pixels exactly.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pressing shows as a faint fill inside whatever frame lies beneath, so the caption stays
    // the only thing the button draws while at rest.
    if (isDown()) painter.fillRect(rect().adjusted(1, 1, -1, -1), pressedFill_);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

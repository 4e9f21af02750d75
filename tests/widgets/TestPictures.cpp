/*
 * Draws hard-edged pictures and measures images pixel by pixel, so tests can compare positions and
 * colours with numbers worked out by hand. InkBox and MaxChannelDifference look at red, green and
 * blue only, so a difference in alpha alone goes unseen.
 */
#include "tests/widgets/TestPictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <numbers>

QImage MarkedFace()
{
    QImage face(230, 170, QImage::Format_ARGB32);
    face.fill(Qt::black);
    QPainter p(&face);
    p.fillRect(QRect(0, 0, 20, 20), QColor(0, 0, 255));
    p.fillRect(QRect(210, 0, 20, 20), QColor(0, 255, 0));
    p.fillRect(QRect(0, 150, 20, 20), QColor(255, 255, 0));
    p.fillRect(QRect(200, 140, 30, 30), QColor(0, 255, 255));
    return face;
}

QImage SpikeNeedle()
{
    QImage needle(26, 103, QImage::Format_ARGB32);
    needle.fill(Qt::transparent);
    for (int y = 5; y < 103; ++y)
        for (int x = 11; x <= 14; ++x) needle.setPixel(x, y, qRgba(255, 255, 255, 255));
    return needle;
}

QImage RingHub()
{
    QImage hub(44, 44, QImage::Format_ARGB32);
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            // Measured from pixel centres: pixel (22, 22) has its centre at (22.5, 22.5), about
            // 0.71 from the middle, so it stays clear.
            const double r = std::hypot(x + 0.5 - 22.0, y + 0.5 - 22.0);
            hub.setPixel(x, y, (r >= 10.5 && r <= 21.2) ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0));
        }
    return hub;
}

QPointF AlongNeedle(float angleDegrees, double d)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    // The needle turns about (115, 137), and y grows downwards: with d = 10, 0 degrees gives (115,
    // 127) and 90 degrees gives (105, 137).
    return {115.0 - d * std::sin(a), 137.0 - d * std::cos(a)};
}

QRect InkBox(const QImage& img, const QRect& band)
{
    // Starts null, so a band without ink returns a null rectangle.
    QRect box;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if ((img.pixel(x, y) & 0x00FFFFFFu) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

int MaxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

void PumpEvents()
{
    // Repeated because handling one event can post others.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
        QThread::msleep(5);
    }
}

#pragma once
// The compositor's pictures and Qt's, one as the other.
#include <QImage>

#include "compositor/Picture.h"

// A picture of the compositor's made from a Qt picture of straight alpha.
Picture PictureFromImage(const QImage& image, bool opaque = false);
// A Qt picture over the compositor's pixels, to draw on with QPainter.
QImage ImageOver(Picture& picture);
// A Qt picture reading the compositor's pixels, to draw from; valid while they are.
QImage ImageView(const Picture& picture);
// A copy of the compositor's pixels as a Qt picture, colours unmultiplied.
QImage ImageOf(const Picture& picture);

#pragma once
// The emblem's design painted by Qt's painter, as a reference for the program's own drawing, with
// the faults a comparison must notice.
#include <QImage>

enum class EmblemFault { None, MovedByOnePixel, FanColoursSwapped, HubLeftOut };

// Straight-alpha ARGB32, size x size, on opaque black or on nothing.
QImage QtPaintedEmblem(int size, bool onBlack, EmblemFault fault = EmblemFault::None);

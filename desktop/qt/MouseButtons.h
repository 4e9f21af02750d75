#pragma once
// The button a Qt mouse event is about, as the gadget's dragging rules name them.
#include <Qt>

#include "interaction/Dragging.h"

inline MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return MouseButton::Middle;
    }
}

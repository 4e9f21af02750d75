#pragma once
// The X window a child window of the program's own goes into: the top-level's platform window.
// Qt makes a new X window for the same QWindow when the window's flags change (Stay on Top), and
// the widget's winId() keeps the old one; the platform window's own id is the one on screen.
#include <cstdint>

class QWidget;

// Makes the top-level's native window when it has none yet.
std::uint32_t NativeParentOf(QWidget* topLevel);

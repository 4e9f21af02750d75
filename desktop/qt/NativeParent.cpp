/*
 * Calls winId() first because that creates the window whose platform handle, when there is one,
 * gives the id returned.
 */
#include "desktop/qt/NativeParent.h"

#include <QWidget>
#include <QWindow>

std::uint32_t NativeParentOf(QWidget* topLevel)
{
    const WId madeId = topLevel->winId();
    const WId parent = topLevel->windowHandle() ? topLevel->windowHandle()->winId() : madeId;
    return static_cast<std::uint32_t>(parent);
}

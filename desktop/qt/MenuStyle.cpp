/*
 * Draws a menu's submenu arrows with a palette that ArrowPalette keeps for their text colour, and
 * hands every other element to the underlying style unchanged.
 */
#include "desktop/qt/MenuStyle.h"

#include <QMenu>
#include <QStyleOption>

// Reserved in full, so adding a palette never moves those already kept.
MenuStyle::MenuStyle() { kept_.reserve(MaxKeptPalettes); }

void MenuStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const bool arrow = element == PE_IndicatorArrowRight || element == PE_IndicatorArrowLeft;
    if (!arrow || !option || !qobject_cast<const QMenu*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Only the palette changes: the item's state, size and direction still pick its picture.
    QStyleOption steady(*option);
    steady.palette = ArrowPalette(option->palette);
    QProxyStyle::drawPrimitive(element, &steady, painter, widget);
}

const QPalette& MenuStyle::ArrowPalette(const QPalette& palette) const
{
    const QRgb colour = palette.color(QPalette::WindowText).rgba();
    for (const auto& [kept, keptPalette] : kept_)
        if (kept == colour) return keptPalette;
    // A ninth colour empties the list and ends earlier references; drawPrimitive copies its
    // palette at once.
    if (kept_.size() == MaxKeptPalettes) kept_.clear();
    kept_.emplace_back(colour, palette);
    return kept_.back().second;
}

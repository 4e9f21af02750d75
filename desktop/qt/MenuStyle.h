#pragma once
// The popup menu's style: the application's own, except that a submenu's arrow is always drawn
// with one of a few kept palettes.
//
// The Fusion style draws the arrow of a highlighted submenu item with a copy of the menu's
// palette whose text colour it has just changed, and every such change makes a palette with a new
// cache key. The arrow's picture is cached under a name that includes that key, so each highlight
// adds a name that is never asked for again, and Qt 6.4's pixmap cache keeps every name it was
// given even after the picture itself is dropped: walking the menu with the keyboard or mouse
// grew the program by about 700 bytes a step, for as long as it ran. An arrow's pixels depend on
// its colour alone, so a kept palette per colour draws the same arrow under a name that repeats.
#include <QPalette>
#include <QProxyStyle>
#include <QRgb>

#include <utility>
#include <vector>

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // The palette an arrow of the given palette's text colour is drawn with: one kept per colour,
    // so that the same colour always gives the same cache key.
    const QPalette& ArrowPalette(const QPalette& palette) const;

    // A menu uses only a handful of colours; more than this and the kept palettes start afresh.
    static constexpr std::size_t MaxKeptPalettes = 8;
    std::size_t KeptPalettes() const { return kept_.size(); }

private:
    mutable std::vector<std::pair<QRgb, QPalette>> kept_;
};

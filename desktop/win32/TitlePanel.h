#pragma once
// The strip along the bottom of the main window: the title band, drawn for the window's scale,
// stretched over it, the product name at the left and the whole processor's percentage at the
// right, each in its label's box.
#include <memory>
#include <string>

#include "gauge/WindowGeometry.h"
#include "look/MainWindowLook.h"
#include "windows/DibSurface.h"
#include "windows/GdiText.h"

class TitlePanel {
public:
    // Laid out as the look has it until the first SetLayout; the look must outlive the panel, and
    // may change (LookChanged).
    TitlePanel(const MainWindowLook& look, double scale);
    ~TitlePanel();

    // The layout moves the panel and the labels' corners and sets their font size; the boxes'
    // sizes, the face and the colours stay the look's.
    void SetLayout(const WindowLayout& layout);
    void SetUsageText(const std::wstring& text);
    // The look it was made with holds another scale now: its font and band are made again.
    void LookChanged(double scale)
    {
        scale_ = scale;
        font_.reset();
    }

    // The panel in window pixels.
    RECT Area() const;
    // Draws the whole panel onto the surface.
    void Draw(DibSurface& surface) const;

private:
    const Font& LabelFont() const;

    const MainWindowLook& look_;
    double scale_;
    WindowLayout layout_;
    std::wstring usage_;
    mutable std::unique_ptr<Font> font_;
};

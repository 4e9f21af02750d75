#pragma once
// The strip along the bottom of the main window: the title band stretched over it, the product
// name at the left and the whole processor's percentage at the right.
#include <memory>
#include <string>

#include "desktop/win32/GdiText.h"
#include "desktop/win32/Surface.h"
#include "gauge/WindowGeometry.h"

class TitlePanel {
public:
    TitlePanel();
    ~TitlePanel();

    // The panel as the window is designed, before any layout: 577 wide, 50 high at the bottom of
    // a 577 by 532 window, 14-point labels.
    static WindowLayout DesignedLayout();

    void SetLayout(const WindowLayout& layout);
    void SetUsageText(const std::wstring& text);
    const std::wstring& UsageText() const { return usage_; }

    // The panel in window pixels.
    RECT Area() const;
    // Draws the whole panel onto the surface.
    void Draw(Surface& surface) const;

private:
    const Font& LabelFont() const;

    WindowLayout layout_;
    std::wstring usage_ = L"0";
    mutable std::unique_ptr<Font> font_;
};

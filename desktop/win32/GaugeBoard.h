#pragma once
// Every gauge of the main window, put together by the gadget's compositor straight into the
// window's pixels: a dial face with the gauge's own texts, the needle and hub of its colour band,
// at full or half size in its cell. A frame draws only what changed and keeps the rectangles it
// drew, for the window to copy to the screen.
#include <array>
#include <memory>

#include "compositor/ChangedRects.h"
#include "compositor/GaugeCompositor.h"
#include "compositor/GaugeSheet.h"
#include "desktop/win32/FaceTexts.h"
#include "gauge/WindowGeometry.h"
#include "sampling/CoreCounters.h"

class GaugeBoard {
public:
    GaugeBoard();
    ~GaugeBoard();
    GaugeBoard(const GaugeBoard&) = delete;
    GaugeBoard& operator=(const GaugeBoard&) = delete;

    // Where the gauges go: the window's pixels above its title panel. Everything is drawn anew
    // at the next Render.
    void SetTarget(std::uint32_t* pixels, int width, int height, int stride);

    // Made once, at start-up; loads the pictures on the first call. Throws std::runtime_error
    // when the embedded artwork is damaged.
    void CreateGauges(int count);
    int Count() const { return sheet_.ShownCount(); }

    // A fresh face (the dial with or without its scale, the core label unless coreLabel is
    // negative, the usage number 0 without plate with startingUsage), the gray needle at 60°.
    void BuildGauge(int gauge, bool withScale, int coreLabel, bool startingUsage);
    void RedrawFace(int gauge, bool withScale, int coreLabel);
    void Place(int gauge, const RectPx& cell, double scale);
    void ShowNeedle(int gauge, float angle, int band, bool bandChanged);
    void ShowUsageReadout(int gauge, bool erase, bool draw, Extended value);

    // Draws into the target what changed since the last call; the target rectangles drawn on.
    const ChangedRects& Render();

    // The cells of the gauges that lie on the target: what a double-click does not count as the
    // window's bare background.
    bool IsOnGauge(int x, int y) const;

private:
    void SetDial(int gauge, bool withScale, int coreLabel);

    std::unique_ptr<DialPicture> plainDial_;
    std::unique_ptr<DialPicture> scaleDial_;
    std::array<BandPictures, 3> bands_;
    Picture plate_;
    std::unique_ptr<FaceTexts> texts_;
    GaugeSheet sheet_;
    // The number each face shows, or what stands for none.
    std::array<long long, MaxCores> shownReadout_{};
    std::array<PixelRect, MaxCores> cells_{};
    PixelRect targetArea_;
    ChangedRects changed_;
};

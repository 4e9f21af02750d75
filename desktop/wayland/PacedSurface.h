#pragma once
// A layer surface fed from a picture kept elsewhere (the window's own pixels): what changed is
// remembered until the compositor calls for a frame, then copied at the window's opacity into a
// buffer the compositor released and damaged alone. Changes made while a frame is pending are
// merged into the next one. When the compositor calls for no frame for a while (its output is
// off or shows something else) nothing is drawn, and the owner is told the surface is unseen.
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compositor/ChangedRects.h"
#include "compositor/Picture.h"
#include "linux/wayland/LayerSurface.h"
#include "linux/wayland/ShmBuffers.h"

class QTimer;
class WaylandConnection;
class WaylandOutput;

class PacedSurface final : public QObject {
public:
    struct Events {
        // The compositor took the surface away; called once control is back in the event loop.
        std::function<void()> Closed;
        std::function<void(double scale)> PreferredScale;
        // Whether the compositor still calls for frames changed.
        std::function<void()> SightChanged;
    };
    // How the surface starts: its layer, margins (logical), the scale the source is drawn at, the
    // opacity, and whether it takes keys on demand.
    struct Setting {
        LayerSurface::Layer Layer = LayerSurface::Layer::Top;
        SurfaceMargins Margins;
        double Scale = 1.0;
        std::uint8_t Opacity = 255;
        bool KeyboardOnDemand = false;
    };
    // source (at its present size) and output must outlive this. Committed to be configured at
    // once; the source is shown whole once it is.
    PacedSurface(WaylandConnection& connection, const WaylandOutput& output, const std::string& name,
        const Picture& source, const Setting& setting, Events events);
    ~PacedSurface() override;

    LayerSurface& Surface() { return surface_; }
    const WaylandOutput& Output() const { return surface_.Output(); }
    // The source's new size (device pixels) and the scale it is drawn at: drawn whole at the next
    // frame.
    void Resize(int width, int height, double scale);
    void Place(const SurfaceMargins& margins);
    void SetOpacity(std::uint8_t alpha);
    void SetLayer(LayerSurface::Layer layer);
    // The source's pixels in area changed; ShowChanges shows everything changed so far together,
    // at once or at the next frame the compositor calls for.
    void Damage(const PixelRect& area);
    void ShowChanges();
    // The compositor called for no frame for a while since one was shown.
    bool Unseen() const { return unseen_; }
    long long FramesShown() const { return framesShown_; }

private:
    void Present();
    void FrameDone();

    const Picture& source_;
    Events events_;
    LayerSurface surface_;
    ShmBufferSet buffers_;
    ChangedRects damage_{ShmBufferSet::LackRoom};
    std::uint8_t opacity_ = 255;
    bool frameWanted_ = false;
    bool unseen_ = false;
    long long framesShown_ = 0;
    QTimer* sightTimer_ = nullptr;
    QTimer* bufferWait_ = nullptr;
};

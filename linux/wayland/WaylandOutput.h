#pragma once
// One output (a monitor) as the compositor describes it: wl_output for its integer scale and,
// where zxdg_output_v1 is offered, its name and place in the desktop's logical coordinates.
// Without xdg-output the logical size is the current mode divided by the scale and the place the
// output's own position, which is what compositors of that age meant by it.
#include <cstdint>
#include <functional>
#include <string>

#include "geometry/PixelRect.h"

struct wl_output;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

class WaylandOutput {
public:
    // changed runs after the output told a complete new state (its done event).
    WaylandOutput(
        wl_output* output, std::uint32_t globalName, zxdg_output_manager_v1* xdgOutputs, std::function<void()> changed);
    ~WaylandOutput();
    WaylandOutput(const WaylandOutput&) = delete;
    WaylandOutput& operator=(const WaylandOutput&) = delete;

    // Gives the output its zxdg_output_v1 when the manager is announced after it.
    void UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs);

    wl_output* Output() const { return output_; }
    std::uint32_t GlobalName() const { return globalName_; }
    // Everything told at least once: a size and a scale.
    bool Ready() const { return ready_; }
    // "HEADLESS-1", "DP-2"; empty when the compositor names none.
    const std::string& Name() const { return name_; }
    // The output's rectangle in the desktop's logical coordinates.
    PixelRect Logical() const { return logical_; }
    // Device pixels per logical pixel as wl_output says (whole numbers, at least 1).
    int IntegerScale() const { return toldScale_; }

private:
    static void OnGeometry(void* data, wl_output* output, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
        std::int32_t, const char*, const char*, std::int32_t transform);
    static void OnMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
        std::int32_t refresh);
    static void OnDone(void* data, wl_output* output);
    static void OnScale(void* data, wl_output* output, std::int32_t factor);
    static void OnName(void* data, wl_output* output, const char* name);
    static void OnDescription(void* data, wl_output* output, const char* description);
    static void OnLogicalPosition(void* data, zxdg_output_v1* xdg, std::int32_t x, std::int32_t y);
    static void OnLogicalSize(void* data, zxdg_output_v1* xdg, std::int32_t width, std::int32_t height);
    static void OnXdgDone(void* data, zxdg_output_v1* xdg);
    static void OnXdgName(void* data, zxdg_output_v1* xdg, const char* name);
    static void OnXdgDescription(void* data, zxdg_output_v1* xdg, const char* description);
    void Settle();

    wl_output* output_;
    std::uint32_t globalName_;
    zxdg_output_v1* xdgOutput_ = nullptr;
    std::function<void()> changed_;
    std::string name_;
    PixelRect logical_;
    // What wl_output told, for when there is no xdg-output.
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    int scale_ = 1;
    int toldScale_ = 1;
    bool turned_ = false;
    // What zxdg_output_v1 told.
    bool xdgSized_ = false;
    int logicalX_ = 0;
    int logicalY_ = 0;
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    bool ready_ = false;
};

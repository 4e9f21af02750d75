#pragma once
// A wayland-client connection for the test tools: the globals the compositor offers, its outputs
// with their logical places (zxdg_output_v1) and integer scales, and the objects the tools bind.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct zwlr_layer_shell_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

struct TestGlobal {
    std::string interface;
    uint32_t version = 0;
    uint32_t name = 0;
};

struct TestOutput {
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // logical
    int scale = 1;
};

// The smallest rectangle around every output, in the layout's logical coordinates.
struct LayoutBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class TestSession {
public:
    TestSession() = default;
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
    ~TestSession();

    // Connects to WAYLAND_DISPLAY and waits until every global and output has been described;
    // false with a reason in `error` when there is no compositor.
    bool Connect(std::string& error);

    bool Offers(const std::string& interface) const;
    LayoutBox Layout() const;
    const TestOutput* OutputNamed(const std::string& name) const;

    // Told the seat's capabilities each time they change, from the first announcement on (set it
    // before Connect: the seat announces them once it is bound).
    std::function<void(wl_seat*, uint32_t)> onSeatCapabilities;

    wl_display* display = nullptr;
    std::vector<TestGlobal> globals;
    std::vector<std::unique_ptr<TestOutput>> outputs;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;

private:
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);

    wl_registry* registry_ = nullptr;
};

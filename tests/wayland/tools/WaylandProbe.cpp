// A small layer-shell client for the harness's own tests: a plain rectangle of one colour at a
// given place of an output, which writes down, one line each, what the compositor tells it:
//   configured W H | shown | on OUTPUT | pointer enter X Y | pointer motion X Y | pointer leave |
//   pointer button left|right|middle pressed|released | keyboard enter | keyboard leave |
//   key NAME pressed|released | modifiers [ctrl] [shift] [alt] | moved to LEFT TOP | closed
// (X Y surface-local, logical). With --step it moves by that much at each left click. Ends on SIGTERM or SIGINT, when the surface is closed, or after
// --seconds (60), so that a test that dies leaves nothing running for long.
//   sorvane_wl_probe [--output NAME] [--size WxH] [--margin LEFT TOP] [--colour RRGGBB]
//                    [--layer background|bottom|top|overlay] [--step DX DY] [--seconds N]
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "TestSession.h"
#include "linux/wayland/LayerShellProtocol.h"

namespace {

// The signal handlers do nothing but set this flag; volatile sig_atomic_t is the type the language
// lets a handler write. The main loop looks at it on each turn.
volatile std::sig_atomic_t stopRequested = 0;

// What the command line asks for, with the values that hold when an option is left out. The
// margins are not constant: PointerButton moves them on, so they hold the place last asked for.
struct Options {
    std::string output;
    int width = 100, height = 80;
    int left = 0, top = 0;
    // RRGGBB without alpha; SolidBuffer fills in the top byte.
    uint32_t colour = 0xff0000;
    uint32_t layer = ZWLR_LAYER_SHELL_V1_LAYER_TOP;
    int seconds = 60;
    int stepLeft = 0, stepTop = 0;  // the move at each left click
};

// The state shared by the callbacks, which get its address as their user data. It lives in main
// and must stay put as long as events are dispatched. The pointer and keyboard are null while the
// seat has none, and the buffer is null until the first configure.
struct Probe {
    TestSession* session = nullptr;
    Options options;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layerSurface = nullptr;
    wl_buffer* buffer = nullptr;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    xkb_context* xkbContext = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* xkbState = nullptr;
    // A callback cannot return an error to main, so it sets `ended` to stop the loop and `status`
    // for the exit code.
    bool ended = false;
    int status = 0;
};

// The attribute lets the compiler check the arguments against the format.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    // Standard output to a file or pipe is buffered in blocks; flushing each line lets a waiting
    // test read it at once.
    std::fflush(stdout);
}

// Makes a buffer the compositor can read: a memory file of the right size is mapped, painted and
// handed over through a pool. Width and height must be positive, since an empty mapping fails.
// Null means the memory could not be had.
wl_buffer* SolidBuffer(wl_shm* shm, int width, int height, uint32_t colour)
{
    // Four bytes per pixel without padding: 100 x 80 gives a stride of 400 and a size of 32000.
    // The arithmetic is in size_t, so it does not overflow int.
    const size_t stride = static_cast<size_t>(width) * 4, size = stride * static_cast<size_t>(height);
    const int fd = memfd_create("probe-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    auto* p = static_cast<uint32_t*>(pixels);
    // XRGB8888 ignores the top byte; it is set all the same, so ff0000 is stored as ffff0000.
    for (size_t i = 0; i < size / 4; ++i) p[i] = 0xff000000u | colour;
    // The painted pixels stay in the memory file, so this mapping is not needed to show them.
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, so the pool object can go at once; the descriptor
    // was duplicated when the request was queued.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// wl_pointer reports buttons by their Linux evdev codes. A button outside these three is still
// reported, as "other".
const char* ButtonName(uint32_t button)
{
    switch (button) {
    case 0x110: return "left";
    case 0x111: return "right";
    case 0x112: return "middle";
    default: return "other";
    }
}

// The pointer.
void PointerEnter(void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y)
{
    // The 24.8 fixed-point values are turned into doubles, and %g drops trailing zeros: 12.5
    // prints as "12.5" and 12.0 as "12".
    Say("pointer enter %g %g", wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void PointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) { Say("pointer leave"); }
void PointerMotion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    Say("pointer motion %g %g", wl_fixed_to_double(x), wl_fixed_to_double(y));
}
void PointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state)
{
    Say("pointer button %s %s", ButtonName(button), state == WL_POINTER_BUTTON_STATE_PRESSED ? "pressed" : "released");
    auto* probe = static_cast<Probe*>(data);
    Options& o = probe->options;
    // Moves on the release and not on the press, so the surface does not shift while the button is
    // down. With both steps zero, as by default, a click is only reported.
    if (button == 0x110 && state == WL_POINTER_BUTTON_STATE_RELEASED && (o.stepLeft || o.stepTop)) {
        o.left += o.stepLeft;
        o.top += o.stepTop;
        // The order is top, right, bottom, left, so the vertical value comes first. With a margin
        // of 10 20 and a step of 5 0, the first click sends 20, 0, 0, 15 and prints "moved to 15
        // 20".
        zwlr_layer_surface_v1_set_margin(probe->layerSurface, o.top, 0, 0, o.left);
        // The margin is pending state and takes effect only with a commit. The line printed next
        // says the move was asked for, not that the compositor has carried it out.
        wl_surface_commit(probe->surface);
        Say("moved to %d %d", o.left, o.top);
    }
}
// This and the empty handlers after it are needed: libwayland ends the program when an event meets
// a null entry in its listener.
void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void PointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
const wl_pointer_listener kPointerListener = {PointerEnter, PointerLeave, PointerMotion, PointerButton, PointerAxis,
    PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, PointerAxisValue120};

// The keyboard.
void KeyboardKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    // May come more than once, for example when a keyboard with another keymap takes over the
    // seat, so the old state and keymap are replaced.
    auto* probe = static_cast<Probe*>(data);
    // A private mapping, because from version 7 of wl_seat on a shared one may be refused. An
    // unknown format takes the same way out as a failed mapping.
    void* text =
        format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // The receiver owns the descriptor, so it is closed on each path; the mapping does not need it
    // any more.
    close(fd);
    if (text == MAP_FAILED) return;
    if (probe->xkbState) xkb_state_unref(probe->xkbState);
    if (probe->keymap) xkb_keymap_unref(probe->keymap);
    probe->keymap = xkb_keymap_new_from_string(
        probe->xkbContext, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    // If the text does not compile, both stay null: keys are then reported as "unknown" and
    // modifier changes are not reported.
    probe->xkbState = probe->keymap ? xkb_state_new(probe->keymap) : nullptr;
}
void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) { Say("keyboard enter"); }
void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) { Say("keyboard leave"); }
void KeyboardKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state)
{
    auto* probe = static_cast<Probe*>(data);
    char name[64] = "unknown";
    // The event carries an evdev code and xkb counts 8 higher. The symbol follows the modifiers in
    // force, so the A key gives "a" alone and "A" with Shift held.
    if (probe->xkbState) xkb_keysym_get_name(xkb_state_key_get_one_sym(probe->xkbState, key + 8), name, sizeof name);
    Say("key %s %s", name, state == WL_KEYBOARD_KEY_STATE_PRESSED ? "pressed" : "released");
}
void KeyboardModifiers(
    void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group)
{
    auto* probe = static_cast<Probe*>(data);
    if (!probe->xkbState) return;
    // The compositor's masks are taken over as they are, so key presses are not fed into this
    // state as well. The group goes in as the locked layout, the last argument.
    xkb_state_update_mask(probe->xkbState, depressed, latched, locked, 0, 0, group);
    std::string held;
    for (const char* mod : {XKB_MOD_NAME_CTRL, XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_ALT}) {
        // The call answers -1 when the keymap has no such modifier, hence the test for more than 0
        // and not just for non-zero. The effective state counts latched and locked modifiers too.
        if (xkb_state_mod_name_is_active(probe->xkbState, mod, XKB_STATE_MODS_EFFECTIVE) > 0) {
            held += std::string(" ") + (std::strcmp(mod, XKB_MOD_NAME_CTRL) == 0       ? "ctrl"
                                           : std::strcmp(mod, XKB_MOD_NAME_SHIFT) == 0 ? "shift"
                                                                                       : "alt");
        }
    }
    // The words come in the fixed order ctrl, shift, alt, whatever was pressed first. When the
    // last one is let go, the line is just "modifiers".
    Say("modifiers%s", held.c_str());
}
void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboardListener = {
    KeyboardKeymap, KeyboardEnter, KeyboardLeave, KeyboardKey, KeyboardModifiers, KeyboardRepeat};

// A headless seat has no pointer until a virtual one is made, and loses it when that goes.
void SeatCapabilities(Probe* probe, wl_seat* seat, uint32_t caps)
{
    // Each announcement gives the full set, so it is compared with the objects already held: a
    // repeated one does nothing, a new bit makes a device and a lost bit gives it up.
    const bool hasPointer = caps & WL_SEAT_CAPABILITY_POINTER, hasKeyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (hasPointer && !probe->pointer) {
        probe->pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(probe->pointer, &kPointerListener, probe);
    } else if (!hasPointer && probe->pointer) {
        // Releasing also tells the compositor, and clearing the pointer lets a later announcement
        // make a new one.
        wl_pointer_release(probe->pointer);
        probe->pointer = nullptr;
    }
    if (hasKeyboard && !probe->keyboard) {
        probe->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(probe->keyboard, &kKeyboardListener, probe);
    } else if (!hasKeyboard && probe->keyboard) {
        wl_keyboard_release(probe->keyboard);
        probe->keyboard = nullptr;
    }
}
// The surface.
void SurfaceEnter(void* data, wl_surface*, wl_output* output)
{
    auto* probe = static_cast<Probe*>(data);
    // The event names the output by the object this client bound, so comparing addresses finds the
    // entry. A surface that spans two outputs gets one line for each.
    for (const auto& out : probe->session->outputs)
        if (out->output == output) Say("on %s", out->name.c_str());
}
void SurfaceLeave(void*, wl_surface*, wl_output*) {}
const wl_surface_listener kSurfaceListener = {SurfaceEnter, SurfaceLeave};

// The callback fires once, after the compositor has taken up the commit that carries the first
// buffer, so "shown" is a better sign for a test than "configured". It has no further use after
// that and is destroyed here.
void FirstFrameDone(void*, wl_callback* callback, uint32_t)
{
    wl_callback_destroy(callback);
    Say("shown");
}
const wl_callback_listener kFirstFrameListener = {FirstFrameDone};

void LayerConfigure(void* data, zwlr_layer_surface_v1* layerSurface, uint32_t serial, uint32_t width, uint32_t height)
{
    auto* probe = static_cast<Probe*>(data);
    // The configure must be acknowledged before the commit that answers it; the first buffer may
    // not be attached earlier.
    zwlr_layer_surface_v1_ack_configure(layerSurface, serial);
    Say("configured %u %u", width, height);
    // Later configures keep the first buffer and its size, even if other numbers come; the commit
    // makes the acknowledgement take effect.
    if (probe->buffer) {
        wl_surface_commit(probe->surface);
        return;
    }
    // A zero leaves that side to the client, so it falls back to --size: a configure of 0 x 50
    // with the defaults gives 100 x 50.
    const int w = width ? static_cast<int>(width) : probe->options.width;
    const int h = height ? static_cast<int>(height) : probe->options.height;
    probe->buffer = SolidBuffer(probe->session->shm, w, h, probe->options.colour);
    if (!probe->buffer) {
        std::fprintf(stderr, "sorvane_wl_probe: no shared-memory buffer: %s\n", std::strerror(errno));
        probe->ended = true;
        probe->status = 1;
        return;
    }
    wl_surface_attach(probe->surface, probe->buffer, 0, 0);
    // Damage in buffer pixels needs version 4 of wl_surface, the version Global asks for at most
    // when binding the compositor.
    wl_surface_damage_buffer(probe->surface, 0, 0, w, h);
    // The frame request belongs to the next commit, so it has to come before it; after it, no
    // "shown" would be printed for this buffer.
    wl_callback_add_listener(wl_surface_frame(probe->surface), &kFirstFrameListener, probe);
    wl_surface_commit(probe->surface);
}
// The compositor will not show this surface again, for instance because its output went away. The
// loop ends with status 0, as this is not a failure of the probe.
void LayerClosed(void* data, zwlr_layer_surface_v1*)
{
    Say("closed");
    static_cast<Probe*>(data)->ended = true;
}
const zwlr_layer_surface_v1_listener kLayerListener = {LayerConfigure, LayerClosed};

// Takes a whole word as a decimal number: "-5" passes, "12px" and an empty word do not. The limits
// hold it well within int, and a number too large for strtol comes back as its extreme and is
// refused too. `value` is untouched on failure.
bool ParseInt(const char* text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < -100000 || parsed > 100000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Reads the words from left to right, so a repeated option overrides the earlier one. On false
// some fields may already be changed, and main then only prints the usage.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option short of values matches no branch and ends in the last else: "--margin 10" is
        // refused and argv is not read past its end.
        const bool hasOne = i + 1 < argc, hasTwo = i + 2 < argc;
        if (arg == "--output" && hasOne) {
            options.output = argv[++i];
        } else if (arg == "--size" && hasOne) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return false;
        } else if (arg == "--margin" && hasTwo) {
            // The command line gives left before top, the other way round from set_margin.
            if (!ParseInt(argv[i + 1], options.left) || !ParseInt(argv[i + 2], options.top)) return false;
            i += 2;
        } else if (arg == "--colour" && hasOne) {
            char* end = nullptr;
            const char* text = argv[++i];
            options.colour = static_cast<uint32_t>(std::strtoul(text, &end, 16));
            // Limits the colour to 24 bits, so it cannot reach into the top byte SolidBuffer sets.
            if (end == text || *end != '\0' || options.colour > 0xffffff) return false;
        } else if (arg == "--layer" && hasOne) {
            const std::string layer = argv[++i];
            if (layer == "background") {
                options.layer = ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND;
            } else if (layer == "bottom") {
                options.layer = ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
            } else if (layer == "top") {
                options.layer = ZWLR_LAYER_SHELL_V1_LAYER_TOP;
            } else if (layer == "overlay") {
                options.layer = ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY;
            } else {
                return false;
            }
        } else if (arg == "--step" && hasTwo) {
            if (!ParseInt(argv[i + 1], options.stepLeft) || !ParseInt(argv[i + 2], options.stepTop)) return false;
            i += 2;
        } else if (arg == "--seconds" && hasOne) {
            // Zero is refused, as the deadline would have passed before the loop began.
            if (!ParseInt(argv[++i], options.seconds) || options.seconds <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Probe probe;
    if (!ParseOptions(argc, argv, probe.options)) {
        std::fprintf(stderr,
            "usage: sorvane_wl_probe [--output NAME] [--size WxH] [--margin LEFT TOP] [--colour RRGGBB]\n"
            "                        [--layer background|bottom|top|overlay] [--step DX DY] [--seconds N]\n");
        return 2;
    }
    TestSession session;
    probe.session = &session;
    // The context and the handler must be in place before Connect: the seat announces its devices
    // during the round trips there, and a keymap may follow before Connect returns.
    probe.xkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    session.onSeatCapabilities = [&probe](wl_seat* seat, uint32_t caps) { SeatCapabilities(&probe, seat, caps); };
    std::string error;
    if (!session.Connect(error)) {
        std::fprintf(stderr, "sorvane_wl_probe: %s\n", error.c_str());
        return 1;
    }
    // The seat is not among these: without one the probe still shows its rectangle and merely has
    // no input to report.
    if (!session.layerShell || !session.compositor || !session.shm) {
        std::fprintf(stderr, "sorvane_wl_probe: the compositor offers no zwlr_layer_shell_v1\n");
        return 1;
    }
    // A null output leaves the choice to the compositor; a name that is not found is an error, so
    // a test does not end up on another output unnoticed.
    wl_output* output = nullptr;
    if (!probe.options.output.empty()) {
        const TestOutput* named = session.OutputNamed(probe.options.output);
        if (!named) {
            std::fprintf(stderr, "sorvane_wl_probe: no output called %s\n", probe.options.output.c_str());
            return 1;
        }
        output = named->output;
    }

    probe.surface = wl_compositor_create_surface(session.compositor);
    // Put on before the first commit, so the first enter event finds its handler.
    wl_surface_add_listener(probe.surface, &kSurfaceListener, &probe);
    probe.layerSurface = zwlr_layer_shell_v1_get_layer_surface(
        session.layerShell, probe.surface, output, probe.options.layer, "sorvane-test-probe");
    zwlr_layer_surface_v1_add_listener(probe.layerSurface, &kLayerListener, &probe);
    zwlr_layer_surface_v1_set_size(probe.layerSurface, probe.options.width, probe.options.height);
    // Anchored to the top left corner, the surface takes its top and left margins as its position
    // there; the margins of the two other edges have no effect.
    zwlr_layer_surface_v1_set_anchor(
        probe.layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    zwlr_layer_surface_v1_set_margin(probe.layerSurface, probe.options.top, 0, 0, probe.options.left);
    // On demand means the surface can take the keyboard focus, typically after a click, without
    // holding it all the time.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        probe.layerSurface, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND);
    // This first commit has no buffer on purpose: it asks for the configure event, and
    // LayerConfigure then attaches the pixels.
    wl_surface_commit(probe.surface);

    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    // The steady clock is not moved by changes of the system time, so the limit keeps its length.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(probe.options.seconds);
    wl_display* display = session.display;
    while (!probe.ended && !stopRequested && std::chrono::steady_clock::now() < deadline) {
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        // Sent before the wait, or the requests the handlers queued could stay here while both
        // sides wait for each other.
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        // The wait is cut at 200 ms so that the stop flag and the deadline are looked at even when
        // the compositor is silent. A signal makes poll return -1, which goes the way of the
        // timeout.
        if (poll(&fd, 1, 200) > 0) {
            if (wl_display_read_events(display) < 0) {
                std::fprintf(stderr, "sorvane_wl_probe: the compositor closed the connection\n");
                return 1;
            }
        } else {
            // A successful prepare_read must be followed by a read or a cancel; left open, it
            // would block other readers of the connection.
            wl_display_cancel_read(display);
        }
        // The handlers run here, and any of them may set `ended`, which the loop condition then
        // sees.
        if (wl_display_dispatch_pending(display) < 0) {
            std::fprintf(stderr, "sorvane_wl_probe: a protocol error ended the connection\n");
            return 1;
        }
    }
    // The state holds its own reference to the keymap, so the order of these two does not matter.
    // Both are null if no usable keymap came.
    if (probe.keymap) xkb_keymap_unref(probe.keymap);
    if (probe.xkbState) xkb_state_unref(probe.xkbState);
    xkb_context_unref(probe.xkbContext);
    return probe.status;
}

#include "desktop/wayland/MenuPopups.h"

#include <QTimer>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdio>
#include <optional>

#include "desktop/wayland/WindowPixels.h"
#include "linux/wayland/PopupSurface.h"
#include "linux/wayland/WaylandConnection.h"
#include "look/GadgetLook.h"

namespace {

// How soon to look again for a buffer when the compositor holds every one.
constexpr int BufferRetryMs = 4;

std::optional<MenuKey> MenuKeyOf(std::uint32_t symbol)
{
    switch (symbol) {
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return MenuKey::Up;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return MenuKey::Down;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return MenuKey::Left;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return MenuKey::Right;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return MenuKey::Return;
    case XKB_KEY_Escape: return MenuKey::Escape;
    default: return std::nullopt;
    }
}

}  // namespace

// One open menu's popup and the buffers it shows the menu's pixels in.
struct MenuPopups::Popup {
    Popup(wl_shm* shm, int width, int height) : Buffers(shm) { Buffers.Resize(width, height); }

    std::unique_ptr<PopupSurface> Surface;
    PopupRatio Ratio;
    ShmBufferSet Buffers;
    // What changed since the last buffer was shown.
    ChangedRects Damage{16};
    bool FrameWanted = false;
};

MenuPopups::MenuPopups(WaylandConnection& connection, WaylandSeat& seat, TextFonts& fonts, double scale, Events events)
    : connection_(connection),
      seat_(seat),
      events_(std::move(events)),
      menu_(LookAtScale(scale).Menu, fonts),
      scale_(scale)
{
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, [this] { Carry(menu_.DelayElapsed()); });
    bufferWait_ = new QTimer(this);
    bufferWait_->setSingleShot(true);
    connect(bufferWait_, &QTimer::timeout, this, [this] { PresentAll(); });
    seat_.AddListener(*this);
}

MenuPopups::~MenuPopups()
{
    seat_.RemoveListener(*this);
    // Topmost first, as the compositor requires.
    while (!popups_.empty()) popups_.pop_back();
}

void MenuPopups::OpenAt(zwlr_layer_surface_v1* parent, PointF at, std::uint32_t serial, double scale)
{
    if (!parent) return;
    // The chain open from another press goes without a word: the menu stays open.
    delay_->stop();
    while (!popups_.empty()) popups_.pop_back();
    if (scale != scale_) {
        scale_ = scale;
        menu_.TakeLook(LookAtScale(scale).Menu);
    }
    parent_ = parent;
    openedAt_ = at;
    openingSerial_ = serial;
    lastSerial_ = serial;
    Carry(menu_.Open());
}

void MenuPopups::Close()
{
    if (!IsOpen()) return;
    Carry(menu_.Close());
}

void MenuPopups::SetMark(MenuItem item, bool marked) { Carry(menu_.SetMark(item, marked)); }

void MenuPopups::SetCaption(MenuItem item, const std::string& caption) { Carry(menu_.SetCaption(item, caption)); }

wl_surface* MenuPopups::PopupSurfaceAt(int level) const
{
    if (level < 0 || level >= static_cast<int>(popups_.size())) return nullptr;
    return popups_[static_cast<std::size_t>(level)]->Surface->Surface();
}

void MenuPopups::Carry(const MenuUpdate& update)
{
    if (update.ChainFrom) RenewFrom(*update.ChainFrom);
    for (const MenuRedraw& redraw : update.Redrawn) {
        if (redraw.Level >= static_cast<int>(popups_.size())) continue;
        Damage(redraw.Level, redraw.Rect);
        Present(redraw.Level);
    }
    if (update.WaitMs) delay_->start(*update.WaitMs);
    if (!IsOpen()) delay_->stop();
    TellOpenness();
    if (update.Chosen) {
        // The popups are gone by now; the gadget hears of the choice from the event loop, not
        // from inside the seat's event.
        const MenuItem item = *update.Chosen;
        QTimer::singleShot(0, this, [this, item] {
            if (events_.Chosen) events_.Chosen(item);
        });
    }
}

void MenuPopups::RenewFrom(int level)
{
    while (static_cast<int>(popups_.size()) > level) popups_.pop_back();
    for (int shown = static_cast<int>(popups_.size()); shown < menu_.Depth(); ++shown) {
        std::unique_ptr<Popup> popup = MakePopup(shown);
        if (!popup) {
            // Without a parent to show it from, the menu cannot stay open.
            menu_.Close();
            while (!popups_.empty()) popups_.pop_back();
            return;
        }
        popups_.push_back(std::move(popup));
    }
}

std::unique_ptr<MenuPopups::Popup> MenuPopups::MakePopup(int level)
{
    if (!parent_) return nullptr;
    if (!connection_.WmBase()) {
        // A compositor may offer layer surfaces without xdg-shell's popups: no menu there.
        if (!warnedNoPopups_) std::fprintf(stderr, "sorvane: the compositor offers no popups (xdg_wm_base): no menu\n");
        warnedNoPopups_ = true;
        return nullptr;
    }
    const Picture& pixels = menu_.Pixels(level);
    auto popup = std::make_unique<Popup>(connection_.Shm(), pixels.Width(), pixels.Height());
    PopupSurface::Parent parent;
    PopupPlace place;
    if (level == 0) {
        parent.Layer = parent_;
        place = RootMenuPlace(openedAt_);
    } else {
        const Popup& above = *popups_[static_cast<std::size_t>(level - 1)];
        parent.Popup = above.Surface->Role();
        place = SubmenuPlace(menu_.PlaceOf(level), above.Ratio, above.Surface->Scaling().LogicalWidth,
            above.Surface->Scaling().LogicalHeight);
    }
    PopupSurface::Events events;
    events.Configured = [this, level] {
        Damage(level, menu_.Pixels(level).Rect());
        Present(level);
    };
    events.Dismissed = [this] { Dismissed(); };
    events.FrameDone = [this, level] {
        Popup& shown = *popups_[static_cast<std::size_t>(level)];
        if (shown.FrameWanted) Present(level);
    };
    popup->Surface = std::make_unique<PopupSurface>(connection_, parent, place, pixels.Width(), pixels.Height(), scale_,
        connection_.Seat(), level == 0 ? openingSerial_ : lastSerial_, std::move(events));
    popup->Ratio = RatioOf(pixels.Width(), pixels.Height(), popup->Surface->Scaling());
    return popup;
}

void MenuPopups::Damage(int level, const PixelRect& area)
{
    Popup& popup = *popups_[static_cast<std::size_t>(level)];
    const PixelRect clipped = area.Intersected(PixelRect{0, 0, popup.Buffers.Width(), popup.Buffers.Height()});
    if (clipped.IsEmpty()) return;
    popup.Damage.Add(clipped);
    popup.Buffers.Changed(clipped);
}

void MenuPopups::Present(int level)
{
    Popup& popup = *popups_[static_cast<std::size_t>(level)];
    if (!popup.Surface->IsConfigured() || popup.Damage.IsEmpty()) return;
    // Merged with whatever else changes before the compositor calls for the next frame.
    if (popup.Surface->FramePending()) {
        popup.FrameWanted = true;
        return;
    }
    const ShmBufferSet::Ready ready = popup.Buffers.Free();
    if (!ready.Buffer) {
        popup.FrameWanted = true;
        bufferWait_->start(BufferRetryMs);
        return;
    }
    for (const PixelRect& area : *ready.Lacks) CopyAtOpacity(menu_.Pixels(level), area, ready.Buffer->Pixels(), 255);
    popup.Buffers.Taken(*ready.Buffer);
    popup.Surface->Show(*ready.Buffer, popup.Damage);
    popup.Damage.Clear();
    popup.FrameWanted = false;
}

void MenuPopups::PresentAll()
{
    for (int level = 0; level < static_cast<int>(popups_.size()); ++level)
        if (popups_[static_cast<std::size_t>(level)]->FrameWanted) Present(level);
}

void MenuPopups::Dismissed()
{
    // The compositor dismisses the whole chain, each popup in turn: the first one closes it.
    if (!IsOpen()) return;
    Carry(menu_.Close());
}

void MenuPopups::TellOpenness()
{
    if (IsOpen() == toldOpen_) return;
    toldOpen_ = IsOpen();
    if (events_.OpenChanged) events_.OpenChanged(toldOpen_);
}

int MenuPopups::LevelOf(wl_surface* surface) const
{
    if (!surface) return NoMenu;
    for (std::size_t level = 0; level < popups_.size(); ++level)
        if (popups_[level]->Surface->Surface() == surface) return static_cast<int>(level);
    return NoMenu;
}

MenuPixel MenuPopups::PixelOn(int level, double x, double y) const
{
    if (level == NoMenu) return {};
    return MenuPixelAt(x, y, popups_[static_cast<std::size_t>(level)]->Ratio);
}

// --- the seat

void MenuPopups::PointerEntered(wl_surface* surface, double x, double y, std::uint32_t) { PointerMoved(surface, x, y); }

void MenuPopups::PointerLeft(wl_surface* surface)
{
    // Off a menu onto nothing of the menu's: the innermost highlight goes, as when moved off it.
    if (!IsOpen() || LevelOf(surface) == NoMenu) return;
    Carry(menu_.PointerMoved(NoMenu, 0, 0));
}

void MenuPopups::PointerMoved(wl_surface* surface, double x, double y)
{
    if (!IsOpen()) return;
    const int level = LevelOf(surface);
    const MenuPixel at = PixelOn(level, x, y);
    Carry(menu_.PointerMoved(level, at.X, at.Y));
}

void MenuPopups::ButtonChanged(const PointerButtonChange& change)
{
    if (change.Pressed) lastSerial_ = change.Serial;
    if (!IsOpen()) return;
    const int level = LevelOf(change.Surface);
    // The press that opened the menu reaches every listener of the seat, this one too.
    if (change.Pressed && level == NoMenu && change.Serial == openingSerial_) return;
    const MenuPixel at = PixelOn(level, change.X, change.Y);
    Carry(change.Pressed ? menu_.PointerPressed(level, at.X, at.Y) : menu_.PointerReleased(level, at.X, at.Y));
}

void MenuPopups::KeyChanged(const KeyChange& change)
{
    if (!change.Pressed) return;
    lastSerial_ = change.Serial;
    if (!IsOpen()) return;
    // Whichever of the program's surfaces has the keyboard: the popups' or their parent's.
    if (const std::optional<MenuKey> key = MenuKeyOf(change.Symbol)) Carry(menu_.KeyPressed(*key));
}

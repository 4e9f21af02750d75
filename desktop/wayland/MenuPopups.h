#pragma once
// The gadget's popup menu on Wayland: the menu the core composes (DrawnMenu) shown as popups of
// the main window's layer surface, the root at the right press and each submenu a child popup of
// its parent beside its row, all at the window's scale. The seat's pointer and keys on them go to
// the menu; the root grabs the seat with the press's serial, so a click outside the program's
// surfaces makes the compositor dismiss the chain. A click on the window itself is the program's
// own and closes the menu here. A choice is handed on once the popups are gone.
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/DrawnMenu.h"
#include "desktop/wayland/MenuPopupPlaces.h"
#include "linux/wayland/ShmBuffers.h"
#include "linux/wayland/WaylandSeat.h"

class QTimer;
class TextFonts;
class WaylandConnection;
struct wl_surface;
struct zwlr_layer_surface_v1;

class MenuPopups final : public QObject, private SeatListener {
public:
    struct Events {
        // The menu opened or closed: while it is open its parent takes the keyboard on demand, so
        // that the keys reach the menu.
        std::function<void(bool open)> OpenChanged;
        // An item was chosen; told from the event loop once every popup is gone.
        std::function<void(MenuItem item)> Chosen;
    };
    // Closed, drawn at scale. The connection, the seat and fonts must outlive this.
    MenuPopups(WaylandConnection& connection, WaylandSeat& seat, TextFonts& fonts, double scale, Events events);
    ~MenuPopups() override;
    MenuPopups(const MenuPopups&) = delete;
    MenuPopups& operator=(const MenuPopups&) = delete;

    // The root menu at `at` (surface-local, logical pixels) of the layer surface `parent`,
    // drawn at scale, grabbing with the serial of the press that opens it; a menu already open
    // is closed first.
    void OpenAt(zwlr_layer_surface_v1* parent, PointF at, std::uint32_t serial, double scale);
    // Every popup gone, nothing chosen (the program takes no more input, or the parent goes).
    void Close();
    bool IsOpen() const { return menu_.Depth() > 0; }

    // The gadget's marks and captions, shown at once in a menu that is open.
    void SetMark(MenuItem item, bool marked);
    void SetCaption(MenuItem item, const std::string& caption);
    const DrawnMenu& Menu() const { return menu_; }
    // The popup showing the menu at level (0 the root); null when that level has none.
    wl_surface* PopupSurfaceAt(int level) const;

private:
    struct Popup;

    // What a change of the menu asks: popups renewed, rows redrawn, the delay, the choice.
    void Carry(const MenuUpdate& update);
    void RenewFrom(int level);
    std::unique_ptr<Popup> MakePopup(int level);
    void Damage(int level, const PixelRect& area);
    void Present(int level);
    void PresentAll();
    void Dismissed();
    // Tells the owner when the menu opened or closed since the last time it was told.
    void TellOpenness();
    int LevelOf(wl_surface* surface) const;
    MenuPixel PixelOn(int level, double x, double y) const;

    // SeatListener
    void PointerEntered(wl_surface* surface, double x, double y, std::uint32_t serial) override;
    void PointerLeft(wl_surface* surface) override;
    void PointerMoved(wl_surface* surface, double x, double y) override;
    void ButtonChanged(const PointerButtonChange& change) override;
    void KeyChanged(const KeyChange& change) override;

    WaylandConnection& connection_;
    WaylandSeat& seat_;
    Events events_;
    DrawnMenu menu_;
    double scale_;
    std::vector<std::unique_ptr<Popup>> popups_;
    zwlr_layer_surface_v1* parent_ = nullptr;
    PointF openedAt_;
    // The press that opened the menu (not a press elsewhere), and the latest press of a button or
    // a key: a grab is granted only for such a serial, a submenu's grab too.
    std::uint32_t openingSerial_ = 0;
    std::uint32_t lastSerial_ = 0;
    bool toldOpen_ = false;
    bool warnedNoPopups_ = false;
    QTimer* delay_ = nullptr;
    QTimer* bufferWait_ = nullptr;
};

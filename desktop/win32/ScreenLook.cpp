#include "desktop/win32/ScreenLook.h"

#include "windows/WideText.h"

namespace {

// The dots per inch of the whole desktop, as the system was started with: what every window had
// before Windows knew monitors of different densities.
UINT SystemDpi()
{
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : static_cast<UINT>(DesignedDpi);
}

}  // namespace

double ScaleForDpi(UINT dpi)
{
    return DesktopScaleForDpi(static_cast<double>(dpi));
}

double WindowScale(HWND window)
{
    using DpiOfWindow = UINT(WINAPI*)(HWND);
    static const auto dpiOfWindow = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = window && dpiOfWindow ? dpiOfWindow(window) : 0;
    return ScaleForDpi(dpi > 0 ? dpi : SystemDpi());
}

COLORREF ToColorRef(Colour colour)
{
    return RGB(colour.Red, colour.Green, colour.Blue);
}

RECT ToRect(const PixelRect& box)
{
    return RECT{box.Left, box.Top, box.Right(), box.Bottom()};
}

FontChoice ToFontChoice(const FontLook& font)
{
    FontChoice choice;
    choice.Face = Widen(font.Family);
    choice.PixelHeight = CharacterPixels(font);
    choice.Bold = font.Weight == FontWeight::Bold;
    choice.Underline = font.Underline;
    return choice;
}

UINT ToDrawTextAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return DT_LEFT | DT_VCENTER;
    case TextAlignment::Centre: return DT_CENTER | DT_VCENTER;
    case TextAlignment::Right: return DT_RIGHT | DT_VCENTER;
    }
    return DT_LEFT | DT_VCENTER;
}

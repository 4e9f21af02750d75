/*
 * Gathers the windows' designed looks into one value and multiplies its measures by a single
 * factor. ScaledLook checks the factor once, then hands one Scaler to an overload of Scaled for
 * each window. The overloads take their look by copy and change only measures, so colours, texts
 * and the submenu delay pass through untouched. A new measure in a look has to be added to its
 * overload here, or it stays at its designed size.
 */
#include "look/GadgetLook.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/Scaling.h"

namespace {

class Scaler {
public:
    explicit Scaler(double factor) : factor_(factor) {}

    int Length(int pixels) const { return ScaledLength(pixels, factor_); }
    PixelRect Box(const PixelRect& box) const { return ScaledBox(box, factor_); }
    double Factor() const { return factor_; }

    FontLook Font(FontLook font) const
    {
        // A small factor can round a size to 0, as 1 does at 0.25, hence the floor of 1.
        font.Size = std::max(1, Length(font.Size));
        return font;
    }

private:
    double factor_;
};

MainWindowLook Scaled(MainWindowLook look, const Scaler& scale)
{
    look.Frame = scale.Box(look.Frame);
    look.TitlePanel = scale.Box(look.TitlePanel);
    for (PanelLabelLook* label : {&look.TitleLabel, &look.UsageLabel}) {
        label->Box = scale.Box(label->Box);
        label->Font = scale.Font(label->Font);
    }
    return look;
}

AboutWindowLook Scaled(AboutWindowLook look, const Scaler& scale)
{
    look.ClientWidth = scale.Length(look.ClientWidth);
    look.ClientHeight = scale.Length(look.ClientHeight);
    // Multiplied, not replaced, so scaling an already scaled look compounds: 1.5 and then 2 give
    // three times the starting value.
    look.Scale *= scale.Factor();
    look.WindowFont = scale.Font(look.WindowFont);
    for (AboutControlLook& control : look.Controls) {
        control.Box = scale.Box(control.Box);
        // A control with no font family keeps its font as it is: the floor in Scaler::Font would
        // turn a size of 0 into 1, and even a factor of 1 would then change the look.
        if (!control.Font.Family.empty()) control.Font = scale.Font(control.Font);
    }
    return look;
}

DialTextLook Scaled(DialTextLook look, const Scaler& scale)
{
    look.Font = scale.Font(look.Font);
    look.TextTop = scale.Length(look.TextTop);
    look.CoreColumnWidth = scale.Length(look.CoreColumnWidth);
    look.UsageRightEdge = scale.Length(look.UsageRightEdge);
    look.EdgeMargin = scale.Length(look.EdgeMargin);
    look.ReadoutPlate = scale.Box(look.ReadoutPlate);
    return look;
}

MenuLook Scaled(MenuLook look, const Scaler& scale)
{
    look.Font = scale.Font(look.Font);
    for (int* length : {&look.RowHeight, &look.MinimumWidth, &look.TextLeft, &look.TextRightGap, &look.ArrowColumn,
             &look.FrameWidth, &look.SubmenuOverlap})
        *length = scale.Length(*length);
    // The arrow's negative left edge scales like any other: at 1.5 its edges go from -10 and -6 to
    // -15 and -9, still counted back from the row's right edge.
    for (PixelRect* box : {&look.CheckBox, &look.RadioDot, &look.Arrow}) *box = scale.Box(*box);
    return look;
}

}  // namespace

GadgetLook DesignedLook()
{
    return GadgetLook{DesignedMainWindow(), DesignedAboutWindow(), DesignedDialTexts(), DesignedMenu()};
}

GadgetLook ScaledLook(const GadgetLook& look, double factor)
{
    // NaN compares false with everything, so the test against zero alone would let it through.
    if (!std::isfinite(factor) || factor <= 0.0)
        throw std::invalid_argument(
            "A look can only be scaled by a finite factor above zero, not " + std::to_string(factor));
    const Scaler scale(factor);
    return GadgetLook{Scaled(look.MainWindow, scale), Scaled(look.AboutWindow, scale), Scaled(look.DialTexts, scale),
        Scaled(look.Menu, scale)};
}

double DesktopScaleForDpi(double dpi)
{
    if (!std::isfinite(dpi) || dpi <= 0.0) return 1.0;
    // 120 dpi gives 5 quarters and so 1.25; 108 gives 4.5, which rounds up to 5 as well; 72 gives
    // 0.75, which the clamp lifts to 1.
    const double quarters = std::round(dpi / DesignedDpi * 4.0) / 4.0;
    return std::clamp(quarters, 1.0, LargestDesktopScale);
}

// Starts from the designed look each time, so rounding does not build up when the scale changes
// repeatedly.
GadgetLook LookAtScale(double scale) { return ScaledLook(DesignedLook(), scale); }

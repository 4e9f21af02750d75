/*
 * Builds the designed look of a dial's two texts and turns text sizes measured by the caller into
 * places on the face. The placing functions keep no state and work alike on a designed or a scaled
 * look.
 */
#include "look/DialTextLook.h"

#include "resources/ArtworkManifest.h"

DialTextLook DesignedDialTexts()
{
    DialTextLook look;
    look.Font = FontLook{std::string(GadgetFontFamily), 14, FontUnit::Points, FontWeight::Normal, false};
    look.Ink = Colour{152, 152, 152};
    look.TextTop = DialHeight - 50;
    look.CoreColumnWidth = 60;
    look.UsageRightEdge = DialWidth - 15;
    look.EdgeMargin = 3;
    const ExpectedPicture& plate = ExpectedListPictures()[ReadoutPlate];
    look.ReadoutPlate = PixelRect{ReadoutPlateLeft, ReadoutPlateTop, plate.Width, plate.Height};
    look.GreyscaleSmoothing = true;
    return look;
}

// A text 35 wide starts at 12; one wider than the column starts left of the face, as 75 gives -7.
int CoreLabelLeft(const DialTextLook& look, int textWidth) { return (look.CoreColumnWidth - textWidth) / 2; }

int UsageNumberLeft(const DialTextLook& look, int textWidth) { return look.UsageRightEdge - textWidth; }

PixelRect CoreLabelArea(const DialTextLook& look, int textHeight)
{
    const int margin = look.EdgeMargin;
    return PixelRect{0, look.TextTop - margin, look.CoreColumnWidth, textHeight + 2 * margin};
}

PixelRect UsageNumberArea(const DialTextLook& look, int widestWidth, int textHeight, const PixelRect& plate)
{
    const int margin = look.EdgeMargin;
    const PixelRect number{UsageNumberLeft(look, widestWidth) - margin, look.TextTop - margin, widestWidth + 2 * margin,
        textHeight + 2 * margin};
    // The designed plate ends at 221, the number's margin at 218, so neither area alone would do.
    return number.United(plate);
}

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
    return look;
}

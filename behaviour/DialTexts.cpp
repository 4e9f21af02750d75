#include "behaviour/DialTexts.h"

#include <string>

#include "gauge/Rounding.h"

DialTexts::DialTexts(const DialTextLook& look, const DialGeometry& face, std::unique_ptr<DialTextFont> font)
    : look_(look), font_(std::move(font))
{
    const TextExtent widest = font_->Measure(WidestUsageNumber);
    coreLabelArea_ = ::CoreLabelArea(look_, widest.Height);
    // The plate picture is the face's own size at this scale, where the look puts it.
    const PixelRect plate{
        look_.ReadoutPlate.Left, look_.ReadoutPlate.Top, face.ReadoutPlate.Width, face.ReadoutPlate.Height};
    // Kept to the face the parts are cut from, in whatever font a desktop has.
    usageNumberArea_ = ::UsageNumberArea(look_, widest.Width, widest.Height, plate)
                           .Intersected(PixelRect{0, 0, face.FaceWidth, face.FaceHeight});
}

void DialTexts::DrawCoreLabel(Picture& part, const PixelRect& partArea, int core)
{
    const std::string text = std::to_string(core);
    const int left = CoreLabelLeft(look_, font_->Measure(text).Width);
    font_->Draw(part, left - partArea.Left, look_.TextTop - partArea.Top, text);
}

void DialTexts::DrawUsageNumber(Picture& part, const PixelRect& partArea, Percentage value)
{
    const std::string text = std::to_string(RoundHalfEven(value));
    const int left = UsageNumberLeft(look_, font_->Measure(text).Width);
    font_->Draw(part, left - partArea.Left, look_.TextTop - partArea.Top, text);
}

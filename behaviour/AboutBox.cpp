#include "behaviour/AboutBox.h"

#include <algorithm>

#include "about/ProcessorProbe.h"
#include "app/SiteAddress.h"

std::string_view AboutLinkPage(AboutLink link)
{
    switch (link) {
    case AboutLink::Website: return WebsitePage;
    case AboutLink::Terms: return TermsPage;
    case AboutLink::Contact: return ContactPage;
    }
    return WebsitePage;
}

WindowPosition AboutCentredPosition(const PixelRect& desktop, std::int32_t windowWidth,
                                    std::int32_t windowHeight)
{
    const std::int32_t left = std::max<std::int32_t>(0, (desktop.Width - windowWidth) / 2);
    const std::int32_t top = std::max<std::int32_t>(0, (desktop.Height - windowHeight) / 2);
    return {desktop.Left + left, desktop.Top + top};
}

AboutBox::AboutBox(AboutWindowPort& window, ProcessorPort& processor) : window_(window), processor_(processor) {}

void AboutBox::Show()
{
    if (window_.IsShown()) {
        window_.RaiseWindow();
        return;
    }
    // The speed is measured on every showing from hidden, so the line may differ between showings.
    window_.SetProcessorLines({BrandText(processor_), TypeText(processor_), SpeedText(processor_)});
    if (!placed_) {
        const PixelRect frame = window_.Frame();
        window_.MoveTo(AboutCentredPosition(window_.OpeningMonitor(), frame.Width, frame.Height));
        placed_ = true;
    }
    window_.ShowWindow();
}

void AboutBox::OkClicked()
{
    Hide();
}

void AboutBox::CloseRequested()
{
    Hide();
}

void AboutBox::Hide()
{
    dragging_ = false;
    if (window_.IsShown()) window_.HideWindow();
}

void AboutBox::LinkClicked(AboutLink link)
{
    if (const auto problem = OpenSitePage(AboutLinkPage(link), window_)) window_.ShowError(*problem);
}

void AboutBox::KeyPressed(AboutKey key)
{
    if (key == AboutKey::Escape || key == AboutKey::Return) Hide();
}

void AboutBox::MousePressed(MouseButton button, std::int32_t x, std::int32_t y)
{
    if (button != MouseButton::Left) return;
    dragging_ = true;
    grabX_ = x;
    grabY_ = y;
}

void AboutBox::MouseMoved(std::int32_t x, std::int32_t y)
{
    if (!dragging_) return;
    const PixelRect frame = window_.Frame();
    window_.MoveTo({frame.Left + x - grabX_, frame.Top + y - grabY_});
}

void AboutBox::MouseReleased(MouseButton /*any button ends the drag*/)
{
    dragging_ = false;
}

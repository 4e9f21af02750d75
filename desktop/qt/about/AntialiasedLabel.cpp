#include "desktop/qt/about/AntialiasedLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>

AntialiasedLabel::AntialiasedLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    SetAntialiased(true);
    setFont(QFont());  // resolve nothing locally: the parent's font again
    UpdateFontQuality();
}

AntialiasedLabel::AntialiasedLabel(QWidget* parent, bool storedAntialiased) : AntialiasedLabel(parent)
{
    setFont(QFont());
    SetAntialiased(storedAntialiased);
}

void AntialiasedLabel::SetAntialiased(bool value)
{
    antialiased_ = value;
    UpdateFontQuality();
}

void AntialiasedLabel::UpdateFontQuality()
{
    QFont font = this->font();
    if (antialiased_) {
        const int strategy = (font.styleStrategy() & ~QFont::NoAntialias) | QFont::PreferAntialias;
        font.setStyleStrategy(QFont::StyleStrategy(strategy));
    }
    fontChangeSeen_ = false;
    setFont(font);
    // Qt skips an equal font, but a write always makes the font anew: the label must measure
    // and paint itself again as it would for any new font.
    if (!fontChangeSeen_) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(this, &changed);
    }
}

void AntialiasedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) fontChangeSeen_ = true;
    QLabel::changeEvent(event);
}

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
    Antialiased_ = value;
    UpdateFontQuality();
}

void AntialiasedLabel::UpdateFontQuality()
{
    QFont font = this->font();
    if (Antialiased_) {
        const int strategy = (font.styleStrategy() & ~QFont::NoAntialias) | QFont::PreferAntialias;
        font.setStyleStrategy(QFont::StyleStrategy(strategy));
    }
    FontChangeSeen_ = false;
    setFont(font);
    // Qt skips an equal font, but a write always makes the font anew: the label must measure
    // and paint itself again as it would for any new font.
    if (!FontChangeSeen_) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(this, &changed);
    }
}

void AntialiasedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        FontChangeSeen_ = true;
    QLabel::changeEvent(event);
}

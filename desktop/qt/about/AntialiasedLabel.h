#pragma once
// The text label of the program's windows. While Antialiased is true the label's font is
// made anew with antialiased glyphs, whatever the desktop's font smoothing says.
#include <QLabel>

class QEvent;

class AntialiasedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool Antialiased READ Antialiased WRITE SetAntialiased)
public:
    // A label made in code: paints its own background, follows its parent's font, and reads
    // Antialiased true.
    explicit AntialiasedLabel(QWidget* parent = nullptr);

    // A label as a window lays it out: made as above, then given its parent's font afresh
    // (the laid-out font replaces the one made at construction) and, last of all, the stored
    // Antialiased value. The program's windows store false.
    AntialiasedLabel(QWidget* parent, bool storedAntialiased);

    bool Antialiased() const { return antialiased_; }
    // Every write makes the font anew, even when the value does not change. true forces
    // antialiased glyphs; false keeps the font as it stands. A later font change is taken as
    // given and does not bring the forcing back.
    void SetAntialiased(bool value);

    // No background of its own: the parent shows through around the text.
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool value) { setAutoFillBackground(!value); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateFontQuality();

    bool antialiased_ = false;
    bool fontChangeSeen_ = false;
};

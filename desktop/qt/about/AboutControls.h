#pragma once
// The About window's non-text controls: pictures, the outline that frames the OK button, and the
// button itself, which draws only its caption so the outline beneath shows as its frame.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>

class AboutImage : public QWidget {
    Q_OBJECT
public:
    explicit AboutImage(QWidget* parent = nullptr);

    // Without stretching the control takes the picture's size; with it the picture fills
    // whatever size the control is given.
    void SetPicture(const QImage& picture, bool stretch);
    const QImage& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = false;
};

// The picture with every pixel of its bottom-left pixel's colour made fully transparent, the
// rest unchanged. An empty picture comes back empty.
QImage KeyOutBottomLeftColour(const QImage& picture);

class OutlineShape : public QWidget {
    Q_OBJECT
public:
    explicit OutlineShape(QWidget* parent = nullptr);

    void SetPenColour(const QColor& colour);
    QColor PenColour() const { return penColour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor penColour_{Qt::black};
};

// Draws itself held or at rest as it is told; whether a press is a click is not its to decide,
// so its window takes its mouse events before the button would act on them.
class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    void SetPressedFill(const QColor& fill) { pressedFill_ = fill; }
    void ShowPressed(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor pressedFill_;
    bool shownPressed_ = false;
};

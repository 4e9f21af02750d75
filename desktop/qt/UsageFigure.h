#pragma once
// The processor's usage figure in the title panel. Qt paints it as a label; on X11 it is also an
// X window of its own over the label, shown from pictures of the label made once per layout, one
// for each of "0" to "100". A new figure is then one piece handed to the server: no repaint
// request, no text layout, no allocation, once a second for as long as the gadget runs. The
// label keeps Qt's painting of the figure (what the pictures are taken from, and what is shown
// where the server cannot share memory) and, while an assistive tool listens, its text. The
// gadget tells it a figure only when the figure changed and somebody can see the panel.
#include <QObject>
#include <QString>

#include <array>
#include <memory>

#include "compositor/Picture.h"

class QLabel;
class QSocketNotifier;
class QWidget;
class ShmPieceWindow;

class UsageFigure final : public QObject {
    Q_OBJECT
public:
    // label: the figure's label, its box fixed, somewhere inside its top-level window.
    explicit UsageFigure(QLabel* label);
    ~UsageFigure() override;

    // The percentage to show, 0 to 100, from its picture.
    void Show(int percent);
    // The text shown now.
    const QString& Text() const { return text_; }
    // The label moved, or its font changed: the pictures are made again.
    void Relaid();
    // Whether the figure is shown from its pictures in a window of its own.
    bool HasOwnWindow() const { return ownWindow_ != nullptr; }
    // How many times a picture was handed to the server.
    long long PresentCount() const { return presentCount_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The label's pixels as Qt paints them with text, everything beneath included.
    Picture Paint(const QString& text) const;
    // The current figure's picture (the label's own text painted, before the first figure)
    // handed to the server.
    void ShowPicture();
    // Hands the current picture to the server.
    void Present();
    // Puts the own window over the label (a new one when the top-level's X window is new).
    bool Place();
    void DropOwnWindow(const char* why);
    // The label's text follows the figure where Qt shows it, or an assistive tool reads it.
    bool LabelFollows() const;

    QLabel* label_;
    QString text_;
    int percent_ = -1;  // the percentage shown, or -1 before the first
    // "0" to "100", made once.
    std::array<QString, 101> percentTexts_;
    std::unique_ptr<ShmPieceWindow> ownWindow_;
    QSocketNotifier* serverEvents_ = nullptr;
    std::array<Picture, 101> percentPictures_;
    Picture firstPicture_;  // the label's own text, until the first figure
    const Picture* shown_ = nullptr;
    long long presentCount_ = 0;
};

#pragma once
// The title panel on Qt: a widget that shows the panel the core composes (DrawnTitlePanel), and
// on X11 the usage figure's box also as an X window of its own over it, shown from the core's
// picture of each figure, "0" to "100", made once per layout. A new figure is then one piece
// handed to the server: no repaint request, no text layout, no allocation, once a second for as
// long as the gadget runs. Where the server cannot share memory the widget paints the figure.
// While an assistive tool listens, the figure is also the widget's description.
// The gadget tells it a figure only when the figure changed and somebody can see the panel.
#include <QObject>
#include <QWidget>

#include <memory>

#include "behaviour/DrawnTitlePanel.h"

class QSocketNotifier;
class ShmPieceWindow;

class TitlePanelView final : public QWidget {
public:
    // drawing must outlive the view.
    TitlePanelView(QWidget* parent, const DrawnTitlePanel& drawing);

    // The drawing has just composed a new figure: the panel pixels it changed.
    void UsageChanged(const PixelRect& changed);
    // The drawing was laid out anew: the view takes its place and the figure's pictures.
    void Relaid();
    // Whether the figure is shown from its pictures in a window of its own.
    bool HasOwnWindow() const { return ownWindow_ != nullptr; }
    // How many times a picture was handed to the server.
    long long PresentCount() const { return presentCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the figure's box, as the drawing shows it now, to the server.
    void Present();
    // Puts the own window over the figure's box (a new one when the top-level's X window is new).
    bool Place();
    void DropOwnWindow(const char* why);

    const DrawnTitlePanel& drawing_;
    std::unique_ptr<ShmPieceWindow> ownWindow_;
    QSocketNotifier* serverEvents_ = nullptr;
    bool placed_ = false;
    long long presentCount_ = 0;
};

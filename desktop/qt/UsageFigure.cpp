/*
 * Shows a usage figure either through its label or, on xcb with a connected ShmPieceWindow, from
 * ready-made pictures. Relaid has to run before the pictures can be used: it places the window,
 * paints all 101 and sets shown_. Until then Show only records the figure and, where LabelFollows
 * says so, sets the label. A failed placement or lost server ends in DropOwnWindow, which leaves
 * the figure to the label.
 */
#include "desktop/qt/UsageFigure.h"

#include <QAccessible>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#include "app/Product.h"
#include "compositor/PictureOps.h"
#include "desktop/qt/NativeParent.h"
#include "desktop/qt/gauges/PictureImages.h"
#include "linux/ShmPieceWindow.h"

UsageFigure::UsageFigure(QLabel* label) : QObject(label), label_(label), text_(label->text())
{
    for (std::size_t percent = 0; percent < percentTexts_.size(); ++percent)
        percentTexts_[percent] = QString::number(percent);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    std::string why;
    const auto boxPixels = static_cast<std::size_t>(label->width()) * static_cast<std::size_t>(label->height());
    ownWindow_ = ShmPieceWindow::Connect({}, why, boxPixels);
    if (!ownWindow_) {
        qInfo("%s", LogLine("the usage figure is painted through Qt: " + why).c_str());
        return;
    }
    serverEvents_ = new QSocketNotifier(ownWindow_->EventSocket(), QSocketNotifier::Read, this);
    connect(serverEvents_, &QSocketNotifier::activated, this, [this] {
        if (!ownWindow_->HandleEvents())
            DropOwnWindow("the X server went away");
        else if (ownWindow_->TakeExposure())
            Present();
    });
    // The top-level's X window may be made again (a change of its flags): the own window goes with
    // it and is made anew inside the new one.
    label_->window()->installEventFilter(this);
}

// Defined here because the header only declares ShmPieceWindow, and unique_ptr needs the whole
// type to delete it.
UsageFigure::~UsageFigure() = default;

bool UsageFigure::LabelFollows() const { return !ownWindow_ || QAccessible::isActive(); }

void UsageFigure::Show(int percent)
{
    // Keeps the index within the 101 entries: 130 shows as 100, and -5 as 0 rather than as the -1
    // that means no figure yet.
    percent_ = std::clamp(percent, 0, 100);
    text_ = percentTexts_[static_cast<std::size_t>(percent_)];  // shared, not copied
    if (LabelFollows()) label_->setText(text_);
    if (!ownWindow_ || !shown_) return;  // not placed yet: Relaid shows it
    ShowPicture();
}

void UsageFigure::Relaid()
{
    // A failed Place has already dropped the window, so no pictures are painted for nothing.
    if (!ownWindow_ || !Place()) return;
    for (std::size_t percent = 0; percent < percentTexts_.size(); ++percent)
        percentPictures_[percent] = Paint(percentTexts_[percent]);
    ShowPicture();
}

void UsageFigure::ShowPicture()
{
    if (percent_ >= 0) {
        shown_ = &percentPictures_[static_cast<std::size_t>(percent_)];
    } else {
        firstPicture_ = Paint(text_);
        shown_ = &firstPicture_;
    }
    Present();
}

Picture UsageFigure::Paint(const QString& text) const
{
    QWidget* window = label_->window();
    const QRect box(label_->mapTo(window, QPoint(0, 0)), label_->size());
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    // The window paints the box as it would on screen, background and panel picture included.
    label_->setText(text);
    window->render(&image, QPoint(), QRegion(box));
    // Puts back the current figure, as the label served only as a model for the picture; after a
    // run over all percentages it would otherwise be left reading 100.
    label_->setText(text_);
    return PictureFromImage(image, /*opaque=*/true);
}

void UsageFigure::Present()
{
    // An exposure can arrive before the first Relaid, when no picture has been chosen.
    if (!ownWindow_ || !shown_) return;
    ++presentCount_;
    Picture& piece = ownWindow_->PieceFor(shown_->Rect());
    CopyOpaque(*shown_, shown_->Rect(), piece, 0, 0);
    ownWindow_->Present();
}

bool UsageFigure::Place()
{
    QWidget* window = label_->window();
    const QPoint at = label_->mapTo(window, QPoint(0, 0));
    std::string why;
    if (!ownWindow_->Place(NativeParentOf(window), at.x(), at.y(), label_->width(), label_->height(), why)) {
        DropOwnWindow(why.c_str());
        return false;
    }
    ownWindow_->SetShown(label_->isVisibleTo(window));
    return true;
}

void UsageFigure::DropOwnWindow(const char* why)
{
    qInfo("%s", LogLine(std::string("the usage figure is painted through Qt from now on: ") + why).c_str());
    // Nothing else changes for the user: the label shows the figure again.
    delete serverEvents_;
    serverEvents_ = nullptr;
    ownWindow_.reset();
    shown_ = nullptr;
    // The label may still hold an older figure, since Show passes it by while the own window is in
    // use.
    label_->setText(text_);
}

bool UsageFigure::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_->window() && event->type() == QEvent::WinIdChange && ownWindow_ && shown_)
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop after the id change has been delivered, so ownWindow_ is
            // checked again in case it was dropped meanwhile. The existing picture is presented
            // again, as only the parent window changed.
            if (ownWindow_ && Place()) Present();
        });
    return QObject::eventFilter(watched, event);
}

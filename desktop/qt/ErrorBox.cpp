#include "desktop/qt/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

QMessageBox* NewErrorBox(const QString& text, QWidget* parent)
{
    auto* box =
        new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // An address or a file named in the message can be copied from it.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

#pragma once
// The program's one kind of message box: an error with the system's own words and one "OK". It
// deletes itself once closed.
#include <QString>

class QMessageBox;
class QWidget;

QMessageBox* NewErrorBox(const QString& text, QWidget* parent = nullptr);

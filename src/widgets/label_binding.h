#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

// Ties a label to its control: the label becomes the control's buddy (its mnemonic focuses
// the control) and the control's accessible name is the label's text as the user reads it.
// Call again after the label's text changes.
void bindLabel(QLabel* label, QWidget* control);

// A label's text as read: without mnemonic "&", surrounding blanks and a trailing ":".
QString labelReadText(const QString& labelText);

// A row of filters or choices: the control in row 1 of `grid`'s `column`, its caption above it
// in row 0, bound to it as bindLabel does. Returns the caption's label.
QLabel* addCaptionAbove(QGridLayout* grid, int column, const QString& caption, QWidget* control);

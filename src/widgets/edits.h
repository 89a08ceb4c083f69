#pragma once

#include <QLineEdit>

// Line edits that take only some characters. Typed keys and pasted text with any other
// character are refused; editing keys (Backspace, Delete, arrows) work as usual. Text set by
// the program (setText) is not checked.

// Digits only.
class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget* parent = nullptr);
};

// Digits, "," and "." (a decimal number in either notation).
class DecimalEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DecimalEdit(QWidget* parent = nullptr);
};

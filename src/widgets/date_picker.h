#pragma once

#include <QDateEdit>

// Date entry with a drop-down calendar, shown as dd.MM.yyyy; starts at today.
//
// A picker whose date may be missing (setEmptyAllowed) has an empty state: the box is blank
// and date() is an invalid QDate, which the dataset layer stores as NULL. Delete empties the
// box; a click or a typed digit in an empty box starts it at today.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return emptyAllowed_; }

    // An invalid date empties a picker that allows it; others keep their date, as QDateEdit.
    void setDate(QDate date);
    // Invalid while the picker is empty.
    QDate date() const;
    bool isEmpty() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void startAtToday();

    bool emptyAllowed_ = false;
};

#pragma once

#include <QDateEdit>

// Date entry with a drop-down calendar, shown as dd.MM.yyyy; starts at today.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
};

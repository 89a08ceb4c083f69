#pragma once

#include "widgets/form.h"

#include <QLineEdit>

// Window "Операция"; its behaviour comes with its subsystem.
class TForm10 : public Form {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    // Filled by the operation types picker: the type's name and id.
    QLineEdit* EditType = nullptr;
    int type_id = 0;
};

#pragma once

#include "widgets/form.h"

#include <QLineEdit>

// Window "Строка заявки"; its behaviour comes with its subsystem.
class TForm44 : public Form {
    Q_OBJECT
public:
    explicit TForm44(QWidget* parent = nullptr);

    // Filled by the items picker: the product of the line.
    QLineEdit* Edit2 = nullptr;
    int ii_id = 0;
};

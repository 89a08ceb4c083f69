#pragma once

#include "widgets/form.h"

#include <QLineEdit>

// Window "Строка приходного ордера"; its behaviour comes with its subsystem.
class TForm40 : public Form {
    Q_OBJECT
public:
    explicit TForm40(QWidget* parent = nullptr);

    // Filled by the items picker: the item of the line.
    QLineEdit* Edit2 = nullptr;
    int gds_id = 0;
};

#pragma once

#include "widgets/form.h"

#include <QLineEdit>

// Window "Список операций"; its behaviour comes with its subsystem.
class TForm33 : public Form {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);

    // Filled by the items picker: the product and the material of the tech process.
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    int ii_id = 0;
    int gds_id = 0;
};

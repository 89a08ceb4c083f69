#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Заявки в производство"; its behaviour comes with its subsystem.
class TForm41 : public Form {
    Q_OBJECT
public:
    explicit TForm41(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Контрагенты"; its behaviour comes with its subsystem.
class TForm34 : public Form {
    Q_OBJECT
public:
    explicit TForm34(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

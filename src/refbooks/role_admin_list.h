#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Роли"; its behaviour comes with its subsystem.
class TForm35 : public Form {
    Q_OBJECT
public:
    explicit TForm35(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Изделия"; its behaviour comes with its subsystem.
class TForm3 : public Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Склад ТМЦ"; its behaviour comes with its subsystem.
class TForm36 : public Form {
    Q_OBJECT
public:
    explicit TForm36(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

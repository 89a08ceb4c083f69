#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Техпроцессы"; its behaviour comes with its subsystem.
class TForm4 : public Form {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

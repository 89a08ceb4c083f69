#pragma once

#include "widgets/form.h"
#include <QPushButton>

// Window "Операции"; its behaviour comes with its subsystem.
class TForm8 : public Form {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

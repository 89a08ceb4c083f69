#pragma once

#include "widgets/form.h"

// Window "Ведение данных"; its behaviour comes with its subsystem.
class TForm43 : public Form {
    Q_OBJECT
public:
    explicit TForm43(QWidget* parent = nullptr);
};

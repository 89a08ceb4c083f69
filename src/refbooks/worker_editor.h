#pragma once

#include "widgets/form.h"

// Window "Работники"; its behaviour comes with its subsystem.
class TForm2 : public Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

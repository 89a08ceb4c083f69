#pragma once

#include "widgets/form.h"

// Window "Строка приходного ордера"; its behaviour comes with its subsystem.
class TForm40 : public Form {
    Q_OBJECT
public:
    explicit TForm40(QWidget* parent = nullptr);
};

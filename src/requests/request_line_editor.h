#pragma once

#include "widgets/form.h"

// Window "Строка заявки"; its behaviour comes with its subsystem.
class TForm44 : public Form {
    Q_OBJECT
public:
    explicit TForm44(QWidget* parent = nullptr);
};

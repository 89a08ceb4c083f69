#pragma once

#include "widgets/form.h"

// Window "Спецификация заявки"; its behaviour comes with its subsystem.
class TForm42 : public Form {
    Q_OBJECT
public:
    explicit TForm42(QWidget* parent = nullptr);
};

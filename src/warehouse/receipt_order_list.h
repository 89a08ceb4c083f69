#pragma once

#include "widgets/form.h"

// Window "Приходные ордера"; its behaviour comes with its subsystem.
class TForm37 : public Form {
    Q_OBJECT
public:
    explicit TForm37(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Запись смены"; its behaviour comes with its subsystem.
class TForm11 : public Form {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Роли"; its behaviour comes with its subsystem.
class TForm32 : public Form {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);
};

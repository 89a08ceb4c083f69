#pragma once

#include "widgets/form.h"

// Window "Подразделения"; its behaviour comes with its subsystem.
class TForm30 : public Form {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Номенклатура"; its behaviour comes with its subsystem.
class TForm29 : public Form {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);
};

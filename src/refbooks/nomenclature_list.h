#pragma once

#include "widgets/form.h"

// Window "Номенклатура"; its behaviour comes with its subsystem.
class TForm28 : public Form {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);
};

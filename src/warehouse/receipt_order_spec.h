#pragma once

#include "widgets/form.h"

// Window "Ведение спецификаций"; its behaviour comes with its subsystem.
class TForm38 : public Form {
    Q_OBJECT
public:
    explicit TForm38(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Ведение подразделений"; its behaviour comes with its subsystem.
class TForm31 : public Form {
    Q_OBJECT
public:
    explicit TForm31(QWidget* parent = nullptr);
};

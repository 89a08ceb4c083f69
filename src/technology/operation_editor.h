#pragma once

#include "widgets/form.h"

// Window "Операция"; its behaviour comes with its subsystem.
class TForm10 : public Form {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);
};

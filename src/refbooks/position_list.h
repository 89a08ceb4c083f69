#pragma once

#include "widgets/form.h"

// Window "Должности"; its behaviour comes with its subsystem.
class TForm26 : public Form {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);
};

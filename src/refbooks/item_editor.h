#pragma once

#include "widgets/form.h"

// Window "Ведение"; its behaviour comes with its subsystem.
class TForm7 : public Form {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};

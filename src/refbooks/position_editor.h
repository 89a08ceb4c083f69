#pragma once

#include "widgets/form.h"

// Window "Ведение должностей"; its behaviour comes with its subsystem.
class TForm27 : public Form {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Ведение оераций"; its behaviour comes with its subsystem.
class TForm9 : public Form {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
};

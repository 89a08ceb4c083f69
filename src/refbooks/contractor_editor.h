#pragma once

#include "widgets/form.h"

// Window "Ведение контрагентов"; its behaviour comes with its subsystem.
class TForm14 : public Form {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);
};

#pragma once

#include "widgets/form.h"

// Window "Список операций"; its behaviour comes with its subsystem.
class TForm33 : public Form {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);
};

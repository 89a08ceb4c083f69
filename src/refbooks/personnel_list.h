#pragma once

#include "widgets/form.h"

// Window "Список рабочих"; its behaviour comes with its subsystem.
class TForm5 : public Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

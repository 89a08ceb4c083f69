#pragma once

#include "widgets/form.h"

// Window "Материал"; its behaviour comes with its subsystem.
class TForm24 : public Form {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);
};

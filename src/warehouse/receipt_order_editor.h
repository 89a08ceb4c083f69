#pragma once

#include "widgets/form.h"

// Window "Ведение приходных ордеров"; its behaviour comes with its subsystem.
class TForm39 : public Form {
    Q_OBJECT
public:
    explicit TForm39(QWidget* parent = nullptr);
};

#pragma once

#include "refbooks/ref_list.h"

// Window "Роли" of "Администрарование": the roles, read only; its buttons and its filter box
// do nothing.
class TForm35 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm35(QWidget* parent = nullptr);
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
};

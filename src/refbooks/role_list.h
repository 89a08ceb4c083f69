#pragma once

#include "refbooks/ref_list.h"

// Window "Роли": the roles, read only; only the filter box acts.
class TForm32 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);
};

// The grid columns both role windows show.
QList<GridColumn> roleColumns();

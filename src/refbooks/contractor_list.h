#pragma once

#include "refbooks/ref_list.h"

// Window "Контрагенты": the legal entities, filtered by their short name.
class TForm34 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm34(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button4 = nullptr;   // "Выход"

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
};

#pragma once

#include "refbooks/ref_list.h"

// Window "Подразделения": the departments with their warehouse kind.
class TForm30 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);

    QPushButton* Button5 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button4 = nullptr;   // "Выход"

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
};

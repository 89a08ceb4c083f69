#pragma once

#include "refbooks/ref_list.h"

// Window "Номенклатура": the nomenclature groups; the "..." cell of a row opens the items of
// that group.
class TForm28 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);

    QPushButton* Button5 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button4 = nullptr;   // "Выход"
    DataGrid* DBGridEh1 = nullptr;

    // The "..." cell of the row with this number.
    void DBGridEh1CellButtonClick(int recNo);

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
};

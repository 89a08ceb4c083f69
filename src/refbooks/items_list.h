#pragma once

#include "refbooks/ref_list.h"

// Window "Изделия": the items with their kind, group and mass. With mode value 2 to 5 it is
// the item picker of another window:
//   2  tech process window TForm33, product:  Edit2 and ii_id
//   3  tech process window TForm33, material: Edit4 and gds_id
//   4  receipt line editor TForm40:           Edit2 and gds_id
//   5  request line editor TForm44:           Edit2 and ii_id
// "Изменить" ("Выбрать") or a double click writes the current item's trimmed mark and id
// there and closes the list.
class TForm3 : public RefBookList {
    Q_OBJECT
public:
    enum PickMode { ProductOfTechProcess = 2, MaterialOfTechProcess = 3, ReceiptLine = 4, RequestLine = 5 };

    explicit TForm3(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button8 = nullptr;   // "Выход"

    // The nomenclature group "Добавить" chooses in advance (-1: none); reset when the list closes.
    int PresetNom = 0;

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
    void activated() override;
    void closing() override;

private:
    void editCurrentItem();
    void pick(int mode);
};

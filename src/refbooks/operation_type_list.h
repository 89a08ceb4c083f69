#pragma once

#include "refbooks/ref_list.h"

// Window "Операции": the operation types; opened with a non-zero mode value it is the
// picker of the operation editor TForm10. Its filter box shows only while it picks.
class TForm8 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button4 = nullptr;   // "Выход"

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;

private:
    void pickForOperationEditor();
};

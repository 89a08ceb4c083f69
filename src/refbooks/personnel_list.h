#pragma once

#include "data/query.h"
#include "refbooks/ref_list.h"

// Window "Список рабочих": the employees with position, department and role.
//
// Picker mode (mode value non-zero, prepared with preparePicker): "Выбрать" or a double click
// hands the current person over and closes the list. The opener reads, after the list has
// closed:
//   Chosen           1 when a person was picked, else 0 ("Выход", an empty list);
//   PickedName       the person's name (s_caption, trimmed), for the worker's name box;
//   PickedWorkerKey  the person's s_code read as a whole number: the worker key (w_id)
//                    that shift records and the time-sheet store;
//   PickedPersonId   the person's id (p_id), for the crew of a shift record.
// A person whose s_code is not a whole number cannot be picked: an error box says so and the
// list stays open.
class TForm5 : public RefBookList {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;   // "Добавить"
    QPushButton* Button2 = nullptr;   // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr;   // "Удалить"
    QPushButton* Button4 = nullptr;   // "Выход"

    int Chosen = 0;
    QString PickedName;
    int PickedWorkerKey = 0;
    int PickedPersonId = 0;

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
    void activated() override;

private:
    void editCurrentPerson();
    void pickCurrentPerson();

    Query workerCode_;
};

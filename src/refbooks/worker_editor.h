#pragma once

#include "data/command.h"
#include "data/query.h"
#include "refbooks/ref_editor.h"

class LookupCombo;

// Window "Работники": a person's names, department, position and role. The full name is
// composed from the trimmed parts.
class TForm2 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;   // "Фамилия"
    QLineEdit* Edit2 = nullptr;   // "Имя"
    QLineEdit* Edit3 = nullptr;   // "Отчество"
    LookupCombo* LCB_department = nullptr;
    LookupCombo* LCB_staffpos = nullptr;
    LookupCombo* LCB_roles = nullptr;

    Query staffpos;
    Query department;
    Query roles;
    Command cmd_person;

    int PersonId = 0;   // the person being changed

    void openTables();
    void closeTables();

protected:
    bool complete() const override;
    void save() override;
    void activated() override;
    void closing() override;
};

#pragma once

#include "data/query.h"
#include "refbooks/ref_editor.h"

class LookupCombo;

// Window "Ведение должностей": a staff position and its department.
class TForm27 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;   // "Наименование"
    QLineEdit* Edit2 = nullptr;   // "Описание"
    LookupCombo* p_department = nullptr;
    Query cb_department;

protected:
    bool complete() const override;
    void save() override;
};

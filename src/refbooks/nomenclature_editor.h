#pragma once

#include "data/query.h"
#include "refbooks/ref_editor.h"

class LookupCombo;

// Window "Номенклатура" (editor): a nomenclature group and its warehouse.
class TForm29 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;   // "Наименование"
    LookupCombo* p_department = nullptr;
    Query cb_department;

protected:
    bool complete() const override;
    void save() override;
    void closing() override;
};

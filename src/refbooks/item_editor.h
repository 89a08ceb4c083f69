#pragma once

#include "data/decimal.h"
#include "data/query.h"
#include "refbooks/ref_editor.h"

class LookupCombo;

// Window "Ведение": an item's mark, mass, nomenclature group and kind.
class TForm7 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;                   // "Наименование", the mark
    QLineEdit* Edit2 = nullptr;                   // "Масса": digits, "," and "." only
    LookupCombo* combo_nomenclature = nullptr;    // "Номенклатура"
    LookupCombo* cb_operation_state = nullptr;    // "Тип"
    Query nomenclature;
    Query operation_state;

    void openTables();
    void closeTables();

protected:
    bool complete() const override;
    bool valuesAcceptable() override;
    void save() override;
    void activated() override;
    void closing() override;

private:
    Decimal mass_;   // the mass as checked, for save()
};

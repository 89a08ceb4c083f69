#pragma once

#include "data/query.h"
#include "refbooks/ref_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

class LookupCombo;

// Window "Ведение подразделений": a department, whether it is a warehouse and of which kind,
// and its parent.
class TForm31 : public RefBookEditor {
    Q_OBJECT
public:
    explicit TForm31(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // "Наименование"
    QLineEdit* Edit2 = nullptr;        // "Описание"
    QCheckBox* CheckBox1 = nullptr;    // "Склад"
    QComboBox* type_combo = nullptr;   // "Тип склада"
    QLabel* Label3 = nullptr;
    LookupCombo* p_department = nullptr;
    Query cb_department;

    // Shows a stored kind: 0..2 a warehouse of that kind, anything else no warehouse.
    void showKind(int kind);
    void CheckBox1Click();

protected:
    bool complete() const override;
    void save() override;
    void closing() override;
};

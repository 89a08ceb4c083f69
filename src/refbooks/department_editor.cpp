/*
 * Edits one department of cmn_department.department: its name, description, parent department and
 * whether it is a warehouse of one of three kinds. showKind keeps the warehouse checkbox and the
 * kind combo in step. save stores the combo's index and text, which are -1 and an empty string for
 * a non-warehouse. Tag 1 inserts; any other value updates the row that was read, matched by id and
 * xmin. closing closes the query that feeds the parent lookup.
 */
#include "refbooks/department_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/lookup_wheel.h"
#include "refbooks/statement.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"

// The parent lookup's query runs on the shared connection.
TForm31::TForm31(QWidget* parent) : RefBookEditor(parent), cb_department(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm31");
    setWindowTitle(QStringLiteral("Ведение подразделений"));
    // Every department, sorted by caption, is offered as a parent.
    cb_department.setSql("select * from cmn_department.department order by s_caption");

    buildGroup(QStringLiteral("Данные о позиции"));
    Edit1 = addEdit(QStringLiteral("Наименование"), "Edit1");
    Edit2 = addEdit(QStringLiteral("Описание"), "Edit2");
    CheckBox1 = new QCheckBox(QStringLiteral("Склад"), groupBox);
    CheckBox1->setObjectName("CheckBox1");
    addRow(CheckBox1);
    type_combo = new QComboBox(groupBox);
    type_combo->addItems({QStringLiteral("Склад ГП"), QStringLiteral("Склад заготовок"),
                          QStringLiteral("Склад сырья")});
    addRow(QStringLiteral("Тип склада"), type_combo, QStringLiteral("Label3"));
    type_combo->setObjectName("type_combo");
    // Found by the object name given to addRow two lines above.
    Label3 = groupBox->findChild<QLabel*>("Label3");
    p_department = addLookup(QStringLiteral("Род. подразделение"), "p_department", cb_department);
    setListDataset(&forms().DataModule6->department);
    wheelStepsLookups(this, {p_department});
    // Starts with no kind: the box unticked and the combo disabled.
    showKind(-1);

    connect(CheckBox1, &QCheckBox::clicked, this, guarded(this, [this] { CheckBox1Click(); }));
}

void TForm31::showKind(int kind)
{
    // -1, or an index past the combo's items, means not a warehouse. showKind(2) ticks the box,
    // enables the combo and selects its third item.
    const bool warehouse = kind >= 0 && kind < type_combo->count();
    CheckBox1->setChecked(warehouse);
    type_combo->setEnabled(warehouse);
    Label3->setEnabled(warehouse);
    type_combo->setCurrentIndex(warehouse ? kind : -1);
}

// Ticking the box picks the first kind; unticking clears the kind.
void TForm31::CheckBox1Click() { showKind(CheckBox1->isChecked() ? 0 : -1); }

bool TForm31::complete() const { return filled(Edit1); }

void TForm31::save()
{
    // This is -1 when the box is unticked, and it is stored as the type.
    const int kind = type_combo->currentIndex();
    const QString kindText = kind >= 0 ? type_combo->currentText() : QString();
    if (Tag == 1)
        executeShared("insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type)"
                      "VALUES(:name ,:description, :parent, :kind,:kind_text)",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()},
                       {"parent", keyOrZero(p_department)}, {"kind", kind}, {"kind_text", kindText}});
    else
        updateReadRow("UPDATE cmn_department.department SET s_caption=:name, s_description=:description, "
                      "id_parent=:parent, type=:kind, s_type=:kind_text where id=:id and xmin::text=:row_version",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()},
                       {"parent", keyOrZero(p_department)}, {"kind", kind}, {"kind_text", kindText}});
}

// Closes the parent lookup's query when the editor closes.
void TForm31::closing() { cb_department.close(); }

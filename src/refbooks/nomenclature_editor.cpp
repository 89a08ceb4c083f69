/*
 * Edits one nomenclature group: its name and its warehouse, chosen from all departments ordered by
 * name. The nomenclature list opens the department query before showing the editor, and closing
 * closes it. save inserts when Tag is 1 and otherwise updates the row read, only while its xmin
 * still matches.
 */
#include "refbooks/nomenclature_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/lookup_wheel.h"
#include "refbooks/statement.h"
#include "widgets/lookup_combo.h"

TForm29::TForm29(QWidget* parent) : RefBookEditor(parent), cb_department(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm29");
    setWindowTitle(QStringLiteral("Номенклатура"));
    cb_department.setSql("select * from cmn_department.department order by s_caption");

    buildGroup(QStringLiteral("Данные о позиции"));
    Edit1 = addEdit(QStringLiteral("Наименование"), "Edit1");
    p_department = addLookup(QStringLiteral("Склад"), "p_department", cb_department);
    setListDataset(&forms().DataModule6->nomenclature);
    wheelStepsLookups(this, {p_department});
}

// Only the name must be filled; the warehouse may stay unchosen.
bool TForm29::complete() const { return filled(Edit1); }

void TForm29::save()
{
    if (Tag == 1)
        executeShared("insert into cmn_inventory_items.nomenclature(s_caption, id_department)"
                      "VALUES(:name ,:department)",
                      {{"name", Edit1->text().trimmed()}, {"department", keyOrZero(p_department)}});
    else
        updateReadRow("UPDATE cmn_inventory_items.nomenclature SET s_caption=:name, id_department=:department "
                      "where id=:id and xmin::text=:row_version",
                      {{"name", Edit1->text().trimmed()}, {"department", keyOrZero(p_department)}});
}

void TForm29::closing() { cb_department.close(); }

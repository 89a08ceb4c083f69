/*
 * Editor for one staff position: a name, a description and a department chosen from a lookup over
 * its own department query. save() inserts into hrms_staffpos.staffpos when Tag is 1 and otherwise
 * updates the row read when the window showed. Because the staffpos list is set as the list
 * dataset, a successful save re-reads that list before the window closes.
 */
#include "refbooks/position_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/lookup_wheel.h"
#include "refbooks/statement.h"
#include "widgets/lookup_combo.h"

TForm27::TForm27(QWidget* parent) : RefBookEditor(parent), cb_department(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm27");
    setWindowTitle(QStringLiteral("Ведение должностей"));
    cb_department.setSql("select * from cmn_department.department order by s_caption");

    buildGroup(QStringLiteral("Данные о позиции"));
    Edit1 = addEdit(QStringLiteral("Наименование"), "Edit1");
    Edit2 = addEdit(QStringLiteral("Описание"), "Edit2");
    p_department = addLookup(QStringLiteral("Подразделение"), "p_department", cb_department);
    setListDataset(&forms().DataModule6->staffpos);
    wheelStepsLookups(this, {p_department});
}

// Only the name is required; the description and the department may stay empty.
bool TForm27::complete() const { return filled(Edit1); }

void TForm27::save()
{
    // An empty department lookup binds 0 as id_department, in the insert and the update alike.
    if (Tag == 1)
        executeShared("insert into hrms_staffpos.staffpos(s_caption, s_description, id_department)"
                      "VALUES(:name ,:description, :department)",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()},
                       {"department", keyOrZero(p_department)}});
    else
        updateReadRow("UPDATE hrms_staffpos.staffpos SET s_caption=:name, s_description=:description, "
                      "id_department=:department where id=:id and xmin::text=:row_version",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()},
                       {"department", keyOrZero(p_department)}});
}

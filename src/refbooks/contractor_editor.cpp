/*
 * Edits one legal entity of cmn_contractor.jur_person. Tag is set by the list window before it
 * opens this editor, and it selects the statement in save: 1 inserts a new row, and any other
 * value updates the row that was read.
 */
#include "refbooks/contractor_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/statement.h"

TForm14::TForm14(QWidget* parent) : RefBookEditor(parent)
{
    setObjectName("TForm14");
    setWindowTitle(QStringLiteral("Ведение контрагентов"));
    buildGroup(QStringLiteral("Данные о позиции"));
    Edit2 = addEdit(QStringLiteral("Наименование"), "Edit2");
    Edit1 = addEdit(QStringLiteral("Полное ниамен."), "Edit1");
    Edit3 = addEdit(QStringLiteral("ИНН"), "Edit3");
    Edit4 = addEdit(QStringLiteral("ОГРН"), "Edit4");
    setListDataset(&forms().DataModule6->jur_person);
}

// Only the full name is required; the short name, ИНН and ОГРН may be left empty.
bool TForm14::complete() const { return filled(Edit1); }

void TForm14::save()
{
    // The update matches the row by id and by its xmin as text; neither parameter is in the list
    // given here. When the row has changed since it was read, the statement touches nothing.
    if (Tag == 1)
        executeShared("INSERT INTO cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn)"
                      "VALUES(:short_name,:full_name ,:ogrn, :inn)",
                      {{"short_name", Edit2->text()}, {"full_name", Edit1->text()},
                       {"ogrn", Edit4->text()}, {"inn", Edit3->text()}});
    else
        updateReadRow("UPDATE cmn_contractor.jur_person  SET s_caption=:short_name, s_full_caption=:full_name, "
                      "s_ogrn=:ogrn, s_inn=:inn WHERE id=:id and xmin::text=:row_version",
                      {{"short_name", Edit2->text()}, {"full_name", Edit1->text()},
                       {"ogrn", Edit4->text()}, {"inn", Edit3->text()}});
}

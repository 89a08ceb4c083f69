/*
 * Edits one operation type, its name and description. save inserts when Tag is 1 and otherwise
 * updates the row read, only while its xmin still matches the version read.
 */
#include "refbooks/operation_type_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/statement.h"

TForm9::TForm9(QWidget* parent) : RefBookEditor(parent, Border::IconOnly)
{
    setObjectName("TForm9");
    setWindowTitle(QStringLiteral("Ведение оераций"));
    buildGroup(QString());
    Edit1 = addEdit(QStringLiteral("Операция"), "Edit1");
    Edit1->setFrame(false);
    Edit2 = addEdit(QStringLiteral("Описание"), "Edit2");
    setListDataset(&forms().DataModule6->operation_type);
}

// Focus starts in the name, the one required field.
void TForm9::activated() { Edit1->setFocus(); }

// The description may stay empty.
bool TForm9::complete() const { return filled(Edit1); }

void TForm9::save()
{
    if (Tag == 1)
        executeShared("insert into mnf_operation.operation_type(s_caption, s_description)"
                      "VALUES(:name ,:description)",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()}});
    else
        updateReadRow("UPDATE mnf_operation.operation_type SET s_caption=:name, s_description=:description "
                      "where id=:id and xmin::text=:row_version",
                      {{"name", Edit1->text().trimmed()}, {"description", Edit2->text().trimmed()}});
}

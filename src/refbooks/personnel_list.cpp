/*
 * Lists the employees, edits them through TForm2, and in picker mode hands one person over through
 * Chosen and the Picked fields. The workerCode_ query reads one person's s_code by id at pick
 * time. After an add the list reloads; after an edit or a delete it reopens at the row number it
 * had.
 */
#include "refbooks/personnel_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "refbooks/statement.h"
#include "refbooks/worker_editor.h"
#include "widgets/dialogs.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

TForm5::TForm5(QWidget* parent) : RefBookList(parent), workerCode_(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm5");
    setWindowTitle(QStringLiteral("Список рабочих"));
    ListLayout layout;
    layout.columns = {{QStringLiteral("ФИО"), "s_caption", 260},
                      {QStringLiteral("Должность"), "s_staffpos", 160},
                      {QStringLiteral("Подразделение"), "s_department", 160},
                      {QStringLiteral("Роль"), "s_role", 140}};
    layout.filterField = QStringLiteral("s_caption");
    layout.size = QSize(760, 450);
    layout.table = QStringLiteral("cmn_contractor.person");
    buildList(forms().DataModule6->workers, layout);
    Button1 = addButton;
    Button2 = changeButton;
    Button3 = deleteButton;
    Button4 = exitButton;
    workerCode_.setSql("select s_code from cmn_contractor.person where id = :id");
}

void TForm5::activated()
{
    // Reset on every activation, so an opener never reads a pick left over from an earlier
    // opening.
    Chosen = 0;
    RefBookList::activated();
}

void TForm5::addRow()
{
    TForm2* editor = forms().Form2;
    editor->Edit1->clear();
    editor->Edit2->clear();
    editor->Edit3->clear();
    editor->setWindowTitle(QStringLiteral("Заведение данных нового работника"));
    editor->Tag = 1;
    editor->openTables();
    showModal(editor);
    // Closing and opening again reloads the list so the new person appears in it.
    dataset().close();
    dataset().open();
}

void TForm5::changeRow()
{
    // In picker mode an empty list is left to pickCurrentPerson, which rejects.
    if (Tag != 0)
        pickCurrentPerson();
    else if (hasRow())
        editCurrentPerson();
}

void TForm5::editCurrentPerson()
{
    const int recNo = dataset().recNo();
    TForm2* editor = forms().Form2;
    editor->setWindowTitle(QStringLiteral("Изменение данных работника"));
    editor->Tag = 2;
    // The editor's tables are closed and opened again before its lookups are set from this row.
    editor->closeTables();
    editor->openTables();
    editor->Edit1->setText(dataset().field("s_second_name").asString().trimmed());
    editor->Edit2->setText(dataset().field("s_first_name").asString().trimmed());
    editor->Edit3->setText(dataset().field("s_third_name").asString().trimmed());
    editor->LCB_roles->setKeyValue(dataset().field("role_id").asInt64());
    editor->LCB_department->setKeyValue(dataset().field("dep_id").asInt64());
    editor->LCB_staffpos->setKeyValue(dataset().field("staff_id").asInt64());
    editor->PersonId = dataset().field("id").asInt();
    showModal(editor);
    reopenAt(recNo);
}

void TForm5::pickCurrentPerson()
{
    if (!hasRow()) {
        reject();   // nothing to hand over: Chosen stays 0
        return;
    }
    const QString name = dataset().field("s_caption").asString().trimmed();
    const int personId = dataset().field("id").asInt();
    // Shift records keep the worker by s_code read as a whole number.
    workerCode_.setParam("id", personId);
    workerCode_.open();
    const QString code = workerCode_.field("s_code").asString().trimmed();
    workerCode_.close();
    bool isNumber = false;
    // Code "0042" gives workerKey 42; with "A12" or an empty code isNumber stays false.
    const int workerKey = code.toInt(&isNumber);
    if (!isNumber) {
        Dialogs::error(this, code.isEmpty()
                                 ? QStringLiteral("Работника «%1» нельзя выбрать: у него нет табельного кода.").arg(name)
                                 : QStringLiteral("Работника «%1» нельзя выбрать: его табельный код «%2» "
                                                  "не является целым числом.")
                                       .arg(name, code));
        // Returning without accept or reject leaves the list open and Chosen at 0, so another
        // person can be picked.
        return;
    }
    // The Picked fields are filled before Chosen becomes 1 and the list closes, so an opener that
    // sees Chosen 1 finds all of them set.
    PickedName = name;
    PickedWorkerKey = workerKey;
    PickedPersonId = personId;
    Chosen = 1;
    accept();
}

void TForm5::deleteRow()
{
    if (!hasRow() || !Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить работника?")))
        return;
    const int recNo = dataset().recNo();
    // Uses TForm2's person command. No parameters are passed here, so :id and :row_version come
    // from the row ReadRow::current read; the row is deleted only if its xmin still matches that
    // version.
    executeOnReadRow(forms().Form2->cmd_person, "delete from cmn_contractor.person where id =:id and xmin::text=:row_version",
                     {}, ReadRow::current(dataset()), dataset());
    reopenAt(recNo);
}

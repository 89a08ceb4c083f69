/*
 * Editor for a worker in cmn_contractor.person: three name boxes plus lookups for department,
 * position and role, each over its own query. openTables opens those queries and moves each to its
 * first row; closing() closes them however the window ends. Only a row list is set, so "Записать"
 * re-reads nothing itself, but a change still updates the workers row captured at showing. Both
 * statements run on the editor's own cmd_person.
 */
#include "refbooks/worker_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/lookup_wheel.h"
#include "refbooks/statement.h"
#include "widgets/lookup_combo.h"

namespace {
// A lookup counts as chosen only when it has a choice and its shown text is not blank, so a row
// with a blank caption fails the check.
bool showsRow(const LookupCombo* lookup) { return lookup->hasChoice() && !lookup->currentText().trimmed().isEmpty(); }
}  // namespace

TForm2::TForm2(QWidget* parent)
    : RefBookEditor(parent), staffpos(&forms().DataModule6->ADO_DB), department(&forms().DataModule6->ADO_DB),
      roles(&forms().DataModule6->ADO_DB), cmd_person(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm2");
    setWindowTitle(QStringLiteral("Работники"));
    staffpos.setSql("select * from hrms_staffpos.staffpos order by s_caption");
    department.setSql("select * from cmn_department.department order by s_caption");
    roles.setSql("select * from adm_role.roles order by s_caption");

    buildGroup(QStringLiteral("Данные о работнике"));
    Edit1 = addEdit(QStringLiteral("Фамилия"), "Edit1");
    Edit2 = addEdit(QStringLiteral("Имя"), "Edit2");
    Edit3 = addEdit(QStringLiteral("Отчество"), "Edit3");
    LCB_department = addLookup(QStringLiteral("Подразделение"), "LCB_department", department);
    LCB_staffpos = addLookup(QStringLiteral("Должность"), "LCB_staffpos", staffpos);
    LCB_roles = addLookup(QStringLiteral("Роль"), "LCB_roles", roles);
    wheelStepsLookups(this, {LCB_roles, LCB_staffpos, LCB_department});
    setRowList(&forms().DataModule6->workers);
}

void TForm2::openTables()
{
    for (Query* table : {&staffpos, &department, &roles}) {
        table->open();
        table->first();
    }
}

void TForm2::closeTables()
{
    for (Query* table : {&staffpos, &department, &roles}) table->close();
}

void TForm2::activated() { Edit1->setFocus(); }

void TForm2::closing() { closeTables(); }

bool TForm2::complete() const
{
    // All six fields are required, unlike the position editor, where only the name is.
    return filled(Edit1) && filled(Edit2) && filled(Edit3) && showsRow(LCB_roles) && showsRow(LCB_department)
           && showsRow(LCB_staffpos);
}

void TForm2::save()
{
    const QString surname = Edit1->text().trimmed();
    const QString firstName = Edit2->text().trimmed();
    const QString patronymic = Edit3->text().trimmed();
    // Each part is trimmed before joining, so the parts " A ", "B" and "C" give the s_caption "A B
    // C" with single spaces.
    const QString fullName = surname + " " + firstName + " " + patronymic;
    // The lookup keys are bound directly, without keyOrZero, because complete() has already
    // required every lookup to show a row. The insert runs with no row check. The update goes
    // through updateReadRow on cmd_person against the id and xmin of the row read at showing.
    if (Tag == 1)
        executeStatement(cmd_person,
                         "INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, "
                         "id_staffpos, id_department, id_role)VALUES(:full_name, :surname, :first_name, "
                         ":patronymic, :staffpos, :department, :role)",
                         {{"full_name", fullName}, {"surname", surname}, {"first_name", firstName},
                          {"patronymic", patronymic}, {"staffpos", LCB_staffpos->keyValue()},
                          {"department", LCB_department->keyValue()}, {"role", LCB_roles->keyValue()}});
    else
        updateReadRow(cmd_person,
                      "UPDATE cmn_contractor.person SET s_caption=:full_name, s_second_name=:surname, "
                      "s_first_name=:first_name, s_third_name=:patronymic, id_staffpos=:staffpos, "
                      "id_department=:department, id_role=:role "
                      "where cmn_contractor.person.id=:id and xmin::text=:row_version",
                      {{"full_name", fullName}, {"surname", surname}, {"first_name", firstName},
                       {"patronymic", patronymic}, {"staffpos", LCB_staffpos->keyValue()},
                       {"department", LCB_department->keyValue()}, {"role", LCB_roles->keyValue()}});
}

/*
 * Implements the dialog that edits a request header. The constructor sets the SQL of the two
 * lookup lists; the opener opens them with openLists and closes them with closeLists. Button1Click
 * requires both lookups to be chosen. It then inserts a new app_doc row or updates the current
 * one, depending on Tag, refreshes app_doc and accepts.
 */
#include "requests/request_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/dialogs.h"

TForm43::TForm43(QWidget* parent)
    : Form(parent), jur_person(&forms().DataModule6->ADO_DB), person(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm43");
    setWindowTitle(QStringLiteral("Ведение данных"));
    // Ordered by full caption, the column cb_jur_person shows.
    jur_person.setSql("select jp.* from cmn_contractor.jur_person jp order by s_full_caption");
    // Only persons marked as employees can be chosen as performer.
    person.setSql("SELECT s_caption, id FROM cmn_contractor.person where b_employee = true\n"
                  "order by s_caption");
    buildControls();
}

void TForm43::openLists()
{
    jur_person.open();
    person.open();
}

void TForm43::closeLists()
{
    jur_person.close();
    person.close();
}

void TForm43::Button1Click()
{
    // 0 is how a lookup says "nothing chosen" as well as -1.
    if (cb_jur_person->keyValue() <= 0 || cb_person->keyValue() <= 0) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    TDataModule6& dm = *forms().DataModule6;
    Command& cmd = dm.cmd_all;
    // Tag 1 inserts. Any other Tag updates, and the update applies only while the row's xmin still
    // matches the version read.
    if (Tag == 1) {
        cmd.setSql("INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out)"
                   "VALUES(:id_jur_person, :id_person, :d_mnf, :d_out)");
    } else {
        cmd.setSql("UPDATE mnf_app.app_doc SET id_jur_person=:id_jur_person, id_person=:id_person, "
                   "d_mnf=:d_mnf, d_out=:d_out where id=:id and xmin::text=:row_version");
    }
    cmd.setParam("id_jur_person", cb_jur_person->keyValue());
    cmd.setParam("id_person", cb_person->keyValue());
    cmd.setParam("d_mnf", DateTimePicker1->date());
    cmd.setParam("d_out", DateTimePicker2->date());
    if (Tag == 1)
        cmd.execute();
    else
        executeOnReadRow(cmd, request, dm.app_doc);
    // The refresh makes the list show the new or changed request before the dialog closes.
    dm.app_doc.refresh();
    accept();
}

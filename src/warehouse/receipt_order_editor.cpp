/*
 * Edits the header of a receipt order. The constructor gives its suppliers and warehouses queries
 * their SQL on DataModule6's connection, builds the controls and registers the field captions used
 * when the database refuses a value. "Записать" requires a number and a supplier, then inserts or
 * updates stock_in according to Tag. It then reopens the data module's stock_in query and accepts
 * the dialog.
 */
#include "warehouse/receipt_order_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/date_picker.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/field_labels.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"

// Both lookup queries run on DataModule6's ADO_DB connection; the list window opens them for each
// showing.
TForm39::TForm39(QWidget* parent)
    : Form(parent), jur_person(&forms().DataModule6->ADO_DB), department(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm39");
    setWindowTitle(QStringLiteral("Ведение приходных ордеров"));
    jur_person.setSql("select jp.* from cmn_contractor.jur_person jp");
    department.setSql("SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =2");
    // This has to come before registerFieldLabels, which reads the accessible names of the
    // controls created here.
    buildControls();
    // A refusal of the database names the field as this window labels it.
    registerFieldLabels("stk_stocks.stock_in", {{"id_doc", Edit1->accessibleName()},
                                                {"id_accomp_doc", Edit2->accessibleName()},
                                                {"date_in", DateTimePicker1->accessibleName()},
                                                {"id_jur_pers", cb_jur_person->accessibleName()},
                                                {"id_department", cb_department->accessibleName()}});
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// "Записать". The warehouse is left to the database to check.
void TForm39::Button1Click()
{
    const QString number = Edit1->text().trimmed();
    // Only the number and the supplier are required; the date may be empty and the warehouse is
    // left to the database.
    if (number.isEmpty() || cb_jur_person->keyValue() <= 0) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // An empty accompanying document is written as "0". Example: "" becomes "0", while " 42 "
    // becomes "42".
    const QString accompanying = Edit2->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                                    : Edit2->text().trimmed();
    TDataModule6& dm = *forms().DataModule6;
    Command& cmd = dm.cmd_all;
    // Tag 1 inserts. Otherwise the update is keyed on id and on the xmin row version that order
    // recorded when the list showed it.
    if (Tag == 1) {
        cmd.setSql("INSERT INTO stk_stocks.stock_in (id_doc, date_in, id_accomp_doc, id_jur_pers, id_department)"
                   "VALUES(:id_doc, :date_in, :id_accomp_doc, :id_jur_pers, :id_department)");
    } else {
        cmd.setSql("UPDATE stk_stocks.stock_in SET id_jur_pers=:id_jur_pers, id_doc=:id_doc, "
                   "id_accomp_doc=:id_accomp_doc, date_in=:date_in, id_department=:id_department "
                   "where id=:id and xmin::text=:row_version");
    }
    cmd.setParam("id_doc", number);
    cmd.setParam("date_in", DateTimePicker1->date());
    cmd.setParam("id_accomp_doc", accompanying);
    cmd.setParam("id_jur_pers", cb_jur_person->keyValue());
    cmd.setParam("id_department", cb_department->keyValue());
    if (Tag == 1)
        cmd.execute();
    else
        executeOnReadRow(cmd, order, dm.stock_in);
    // Reopening stock_in lets the orders list show the new or changed header.
    dm.stock_in.close();
    dm.stock_in.open();
    accept();
}

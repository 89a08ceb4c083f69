#include "requests/request_line_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/transaction.h"
#include "refbooks/item_picker.h"
#include "requests/request_rules.h"
#include "requests/request_spec.h"
#include "widgets/dialogs.h"
#include "widgets/number_field.h"

TForm44::TForm44(QWidget* parent) : Form(parent)
{
    setObjectName("TForm44");
    setWindowTitle(QStringLiteral("Ведение данных"));
    buildControls();
}

// "...": the items list as a picker of products; its choice writes Edit2 and ii_id.
void TForm44::Button3Click() { pickItem(TForm3::RequestLine, ItemKind::Product); }

void TForm44::Button1Click()
{
    const QString quantity = Edit3->text().trimmed();
    if (Edit2->text().trimmed().isEmpty() || ii_id <= 0 || quantity.isEmpty() || cb_msm->keyValue() <= 0) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const std::optional<Decimal> count = readNumber(this, Edit3, quantityRule());
    if (!count) return;
    TDataModule6& dm = *forms().DataModule6;
    if (Tag == 1) {
        Command& cmd = dm.cmd_all;
        cmd.setSql("INSERT INTO mnf_app.app_spec(id_ii, id_msm, cnt, id_app_doc)"
                   "VALUES(:id_ii, :id_msm, :cnt, :id_app_doc)");
        cmd.setParam("id_ii", ii_id);
        cmd.setParam("id_msm", cb_msm->keyValue());
        cmd.setParam("cnt", QVariant::fromValue(*count));
        cmd.setParam("id_app_doc", forms().Form42->app_doc_id);
        cmd.execute();
    } else if (!changeLine(*count)) {
        Dialogs::error(this, QStringLiteral("Невозможно изменить принятую в работу строку спецификации!"));
        return;
    }
    dm.app_spec.refresh();
    accept();
}

// Product, unit and quantity of a line that is still new; the line stays locked from the
// check to the change. False when the line has been taken into work meanwhile.
bool TForm44::changeLine(const Decimal& quantity)
{
    TDataModule6& dm = *forms().DataModule6;
    Transaction transaction(dm.ADO_DB);
    if (request_rules::lockLine(dm.ADO_DB, line.id) == request_rules::LineState::InWork) return false;
    Command& cmd = dm.cmd_all;
    cmd.setSql("UPDATE mnf_app.app_spec SET id_ii=:id_ii, id_msm=:id_msm, cnt=:cnt "
               "where id=:id and xmin::text=:row_version");
    cmd.setParam("id_ii", ii_id);
    cmd.setParam("id_msm", cb_msm->keyValue());
    cmd.setParam("cnt", QVariant::fromValue(quantity));
    executeOnReadRow(cmd, line, dm.app_spec);
    transaction.commit();
    return true;
}

/*
 * Edits one line of a receipt order. The constructor builds the controls and routes both a left
 * click into the item field and the "..." button to the items picker. "Записать" checks the fields
 * and inserts or updates the spec_in row according to Tag. It then reopens the data module's
 * spec_in query and accepts the dialog. Tag, line and gds_id must be set before the dialog is
 * shown, because Button1Click reads them.
 */
#include "warehouse/receipt_line_editor.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "refbooks/item_picker.h"
#include "warehouse/receipt_order_spec.h"
#include "widgets/dialogs.h"
#include "widgets/edits.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"
#include "widgets/number_field.h"

#include <QMouseEvent>

TForm40::TForm40(QWidget* parent) : Form(parent)
{
    setObjectName("TForm40");
    setWindowTitle(QStringLiteral("Ведение спецификации"));
    buildControls();
    // Without this filter, a click on the read-only item field would do nothing.
    Edit2->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    // "Отмена" closes the dialog without writing anything.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
}

// A click into the item field opens the picker too.
bool TForm40::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left button press opens the picker. Returning true consumes that press; all other
    // events go on to Form's filter.
    if (watched == Edit2 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        runGuarded(this, [this] { Button3Click(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

// "...": the items list as a picker of materials; its choice writes Edit2 and gds_id.
void TForm40::Button3Click() { pickItem(TForm3::ReceiptLine, ItemKind::Material); }

// "Записать".
void TForm40::Button1Click()
{
    const QString quantity = Edit1->text().trimmed();
    const QString price = Edit3->text().trimmed();
    // Emptiness is checked before any number is parsed. A unit key of zero or below counts as no
    // unit chosen.
    if (Edit2->text().trimmed().isEmpty() || quantity.isEmpty() || price.isEmpty()
        || cb_msm->keyValue() <= 0) {
        Dialogs::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // If either number fails its rule, the method returns with nothing written.
    const std::optional<Decimal> count = readNumber(this, Edit1, quantityRule());
    if (!count) return;
    const std::optional<Decimal> unitPrice = readNumber(this, Edit3, priceRule());
    if (!unitPrice) return;
    TDataModule6& dm = *forms().DataModule6;
    Command& cmd = dm.cmd_all;
    // Tag 1 inserts. Otherwise the update matches only while the row still has the id and the xmin
    // row version that line recorded when it was read.
    if (Tag == 1) {
        cmd.setSql("INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) "
                   "VALUES(:id_gds, :id_stock_in, :id_msm, :cnt_gds, :price)");
    } else {
        // A line accepted meanwhile on another workstation is counted in stock: it stays.
        cmd.setSql("UPDATE stk_stocks.spec_in SET id_gds=:id_gds, id_stock_in=:id_stock_in, id_msm=:id_msm, "
                   "cnt_gds=:cnt_gds, price=:price where id=:id and xmin::text=:row_version and accept=false");
    }
    cmd.setParam("id_gds", gds_id);
    // The order's id comes from the lines window Form38, not from this dialog.
    cmd.setParam("id_stock_in", forms().Form38->stock_in_id);
    cmd.setParam("id_msm", cb_msm->keyValue());
    cmd.setParam("cnt_gds", QVariant::fromValue(*count));
    cmd.setParam("price", QVariant::fromValue(*unitPrice));
    if (Tag == 1)
        cmd.execute();
    else
        executeOnReadRow(cmd, line, dm.spec_in);
    // Reopening spec_in lets the lines window show the inserted or changed line.
    dm.spec_in.close();
    dm.spec_in.open();
    accept();
}

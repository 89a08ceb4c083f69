#include "warehouse/receipt_order_spec.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "warehouse/receipt_line_editor.h"
#include "data/scoped_open.h"
#include "warehouse/stock_acceptance.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

namespace {

TDataModule6& dm() { return *forms().DataModule6; }
Query& lines() { return dm().spec_in; }
Query& orders() { return dm().stock_in; }
bool lineAccepted() { return lines().field("accept").asInt() != 0; }
// Taking a line into stock marks the line and adds to (or creates) its stock row.
bool acceptanceGranted()
{
    return Form::granted(QStringLiteral("stk_stocks.spec_in"), GrantedRights::Update)
           && Form::granted(QStringLiteral("stk_stocks.stock"), GrantedRights::Insert | GrantedRights::Update);
}

}  // namespace

TForm38::TForm38(QWidget* parent) : Form(parent)
{
    setObjectName("TForm38");
    setWindowTitle(QStringLiteral("Ведение спецификаций"));
    buildControls();
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, guarded(this, [this] { Button4Click(); }));
    connect(DBGridEh1, &DataGrid::rowDoubleClicked, this, guarded(this, [this] { DBGridEh1DblClick(); }));
    // "Принять все" and the edit box have no action; it is offered as acceptance is.
    offerWhenGranted(Button5, QStringLiteral("stk_stocks.stock"), GrantedRights::Insert | GrantedRights::Update);
}

void TForm38::showEvent(QShowEvent* event)
{
    showOrderHeader();
    Form::showEvent(event);
}

void TForm38::showOrderHeader()
{
    DBEdit1->setText(orders().field("id_doc").displayText());
    DBEdit2->setText(orders().field("date_in").displayText());
    DBEdit3->setText(orders().field("id_accomp_doc").displayText());
    DBEdit4->setText(orders().field("jp_caption").displayText());
    DBEdit5->setText(orders().field("dep_caption").displayText());
}

// "Добавить": a new line of this order.
void TForm38::Button1Click()
{
    TForm40* editor = forms().Form40;
    editor->Edit2->clear();
    editor->Edit1->clear();
    editor->Edit3->clear();
    editor->cb_msm->setKeyValue(-1);
    editor->GroupBox1->setTitle(QStringLiteral("Приходный ордер № ") + orders().field("id_doc").asString());
    editor->Tag = 1;
    ScopedOpen units(dm().msm);
    showModal(editor);
}

// "Изменить": a line not yet in stock; an accepted line's quantity is already counted there.
void TForm38::Button2Click()
{
    if (lines().isEmpty()) return;
    if (lineAccepted()) {
        Dialogs::error(this, QStringLiteral("Невозможно изменить принятую строку спецификации!"));
        return;
    }
    const int position = lines().recNo();
    TForm40* editor = forms().Form40;
    editor->Edit2->setText(lines().field("marka").asString());
    editor->gds_id = lines().field("id_gds").asInt64();
    editor->line = ReadRow::current(lines());
    editor->Edit1->setText(lines().field("cnt_gds").displayText());
    editor->Edit3->setText(lines().field("price").displayText());
    editor->Tag = 0;
    {
        ScopedOpen units(dm().msm);
        editor->cb_msm->setKeyValue(lines().field("id_msm").asInt64());
        showModal(editor);
    }
    if (!lines().isEmpty()) lines().setRecNo(position);
}

// "Удалить": a line not yet in stock.
void TForm38::Button3Click()
{
    if (lines().isEmpty()) return;
    if (lineAccepted()) {
        Dialogs::error(this, QStringLiteral("Невозможно удалить принятую строку спецификации!"));
        return;
    }
    const int position = lines().recNo();
    if (!Dialogs::question(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?"))) return;
    // A line accepted, changed or deleted on another workstation meanwhile stays as it is now.
    Command& cmd = dm().cmd_all;
    cmd.setSql("delete from stk_stocks.spec_in where id=:id and xmin::text=:row_version and accept=false");
    executeOnReadRow(cmd, ReadRow::current(lines()), lines());
    lines().close();
    lines().open();
    if (!lines().isEmpty()) lines().setRecNo(position);
}

// "Выход": the order list is read again, in its sort and on its order, so that its colours
// show what was accepted here.
void TForm38::Button4Click()
{
    const QString sort = orders().sort();
    const int position = orders().recNo();
    const QVariant orderId = orders().field("id").value();
    orders().close();
    orders().open();
    orders().setSort(sort);
    if (!orders().locate("id", orderId) && !orders().isEmpty()) orders().setRecNo(position);
    accept();
}

// Double click: the line is taken into stock as the database holds it (nothing happens for a
// user the server would refuse). A line accepted or
// deleted on another workstation since the list was read books nothing; the list is read again
// either way, so that it shows what is stored.
void TForm38::DBGridEh1DblClick()
{
    if (lines().isEmpty() || lineAccepted() || !acceptanceGranted()) return;
    const bool accepted = acceptIntoStock(dm().ADO_DB, lines().field("id").asInt64()).has_value();
    if (accepted && dm().stock.isOpen()) {
        dm().stock.close();
        dm().stock.open();
    }
    lines().refresh();
    if (!accepted)
        Dialogs::error(this, QStringLiteral("Строка спецификации уже принята или удалена другим пользователем. "
                                            "Список строк прочитан заново, проверьте его."));
}

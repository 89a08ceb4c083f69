#include "warehouse/receipt_order_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "data/read_row.h"
#include "warehouse/receipt_order_editor.h"
#include "warehouse/receipt_order_spec.h"
#include "data/scoped_open.h"
#include "data/transaction.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/show_modal.h"

namespace {

Query& orders() { return forms().DataModule6->stock_in; }

// Title click: the ascending sort when the current one is descending, else the descending one.
struct TitleSort {
    const char* field;
    const char* ascending;
    const char* descending;
};
constexpr TitleSort titleSorts[] = {
    {"date_in", "date_in ASC", "date_in DESC, id ASC"},
    {"id_doc", "id_doc ASC", "id_doc DESC"},
    {"id_accomp_doc", "id_accomp_doc  ASC", "id_accomp_doc DESC"},
    {"jp_caption", "jp_caption ASC", "jp_caption DESC"},
    {"dep_caption", "dep_caption ASC", "dep_caption DESC"},
};

const QString acceptedLinesError = QStringLiteral(
    "У ордера есть принятые строки спецификации!\nУдаление невозможно.");

}  // namespace

TForm37::TForm37(QWidget* parent) : Form(parent), cnt_order_in(&forms().DataModule6->ADO_DB)
{
    setObjectName("TForm37");
    setWindowTitle(QStringLiteral("Приходные ордера"));
    cnt_order_in.setSql("select count(si.id) as cnt\n"
                        "from stk_stocks.spec_in si\n"
                        "where si.id_stock_in = :id_stock_in and si.accept=true\n");
    buildControls();
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::titleClicked, this,
            guarded(this, [this](int, const QString& field) { DBGridEh1TitleClick(field); }));
    connect(DBGridEh1, &DataGrid::rowDoubleClicked, this, guarded(this, [this] { DBGridEh1DblClick(); }));
    connect(DBGridEh1, &DataGrid::cellButtonClicked, this,
            guarded(this, [this](int recNo, int) { DBGridEh1CellButtonClick(recNo); }));
}

// "Добавить": a new order, dated today, with no supplier and no warehouse chosen.
void TForm37::Button1Click()
{
    TForm39* editor = forms().Form39;
    editor->Tag = 1;
    editor->Edit1->clear();
    editor->Edit2->clear();
    editor->DateTimePicker1->setDate(QDate::currentDate());
    editor->cb_jur_person->setKeyValue(-1);
    editor->cb_department->setKeyValue(-1);
    ScopedOpen suppliers(editor->jur_person);
    ScopedOpen warehouses(editor->department);
    showModal(editor);
}

// "Изменить": the current order in the header dialog.
void TForm37::Button2Click()
{
    if (orders().isEmpty()) return;
    TForm39* editor = forms().Form39;
    editor->Tag = 0;
    editor->order = ReadRow::current(orders());
    ScopedOpen suppliers(editor->jur_person);
    ScopedOpen warehouses(editor->department);
    editor->Edit1->setText(orders().field("id_doc").asString());
    editor->Edit2->setText(orders().field("id_accomp_doc").asString());
    editor->DateTimePicker1->setDate(orders().field("date_in").asDate());
    editor->cb_jur_person->setKeyValue(orders().field("id_jur_pers").asInt64());
    editor->cb_department->setKeyValue(orders().field("id_department").asInt64());
    showModal(editor);
}

// "Удалить": only an order none of whose lines has been taken into stock.
void TForm37::Button3Click()
{
    if (orders().isEmpty()) return;
    const ReadRow order = ReadRow::current(orders());
    const long long orderId = order.id;
    if (acceptedLines(orderId) != 0) {
        Dialogs::error(this, acceptedLinesError);
        return;
    }
    const int position = orders().recNo();
    if (!Dialogs::question(this, QStringLiteral("Удаление"),
                           QStringLiteral("Удалить ордер (будут удалены все строки спецификации)?")))
        return;
    // A line may be on its way into stock on another workstation: the order and its lines are
    // locked first (an acceptance in flight is waited for), judged again, and deleted in the
    // same transaction. The database removes the lines with the order.
    Connection& db = forms().DataModule6->ADO_DB;
    bool deleted = false;
    {
        Transaction transaction(db);
        lockOrderAndLines(orderId);
        if (acceptedLines(orderId) == 0) {
            Command& cmd = forms().DataModule6->cmd_all;
            cmd.setSql("delete from stk_stocks.stock_in where id=:id and xmin::text=:row_version");
            executeOnReadRow(cmd, order, orders());
            transaction.commit();
            deleted = true;
        }
    }
    orders().close();
    orders().open();
    if (!orders().isEmpty()) orders().setRecNo(position);
    if (!deleted) Dialogs::error(this, acceptedLinesError);
}

void TForm37::DBGridEh1TitleClick(const QString& field)
{
    for (const TitleSort& sort : titleSorts) {
        if (field != QLatin1String(sort.field)) continue;
        const bool descending = orders().sort().contains(QLatin1String("DESC"));
        orders().setSort(QLatin1String(descending ? sort.ascending : sort.descending));
        return;
    }
    // The ellipsis column does not sort.
}

void TForm37::DBGridEh1DblClick()
{
    if (!orders().isEmpty()) showSpecification();
}

void TForm37::DBGridEh1CellButtonClick(int recNo)
{
    orders().setRecNo(recNo);
    showSpecification();
}

// The lines of the current order, read afresh for it.
void TForm37::showSpecification()
{
    const long long orderId = orders().field("id").asInt64();
    TForm38* spec = forms().Form38;
    Query& spec_in = forms().DataModule6->spec_in;
    spec->stock_in_id = orderId;
    spec_in.close();
    spec_in.setParam("id_stock_in", orderId);
    ScopedOpen lines(spec_in);
    showModal(spec);
}

// Locking the order holds back new lines (their reference check shares that row); locking the
// lines holds back their acceptance until the transaction ends.
void TForm37::lockOrderAndLines(long long orderId)
{
    Command lock(&forms().DataModule6->ADO_DB);
    lock.setSql("SELECT id FROM stk_stocks.stock_in WHERE id = :id FOR UPDATE");
    lock.setParam("id", orderId);
    lock.execute();
    lock.setSql("SELECT id FROM stk_stocks.spec_in WHERE id_stock_in = :id FOR UPDATE");
    lock.execute();
}

int TForm37::acceptedLines(long long orderId)
{
    cnt_order_in.close();
    cnt_order_in.setParam("id_stock_in", orderId);
    cnt_order_in.open();
    const int count = cnt_order_in.field("cnt").asInt();
    cnt_order_in.close();
    return count;
}

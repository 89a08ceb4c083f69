/*
 * Runs the stock window. The constructor connects "Приход" to the receipt order list and "Выход"
 * to reject. showFinishedProductsOnly switches the shared stock query between its own statement
 * and a wrapped form limited to item kind 0. While narrowed, it keeps the original statement in
 * wholeStockSql_ so that it can be put back.
 */
#include "warehouse/stock_list.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "warehouse/receipt_order_list.h"
#include "data/scoped_open.h"
#include "widgets/guarded.h"
#include "widgets/show_modal.h"

TForm36::TForm36(QWidget* parent) : Form(parent)
{
    setObjectName("TForm36");
    setWindowTitle(QStringLiteral("Склад ТМЦ"));
    buildControls();
    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    // "Перемещение", "Расход" and the edit box have no action.
}

void TForm36::showFinishedProductsOnly(bool on)
{
    setWindowTitle(on ? QStringLiteral("Склад ГП") : QStringLiteral("Склад ТМЦ"));
    DBGridEh1->setAccessibleName(windowTitle());
    // Приход, Перемещение and Расход are hidden in the finished-products view and shown again when
    // it is left.
    for (QPushButton* change : {Button1, Button2, Button3}) change->setVisible(!on);
    Query& stock = forms().DataModule6->stock;
    // A non-empty wholeStockSql_ marks the narrowed state, so repeated calls with the same flag do
    // nothing and the wrapper never nests: on, on, off restores the original statement exactly.
    if (on && wholeStockSql_.isEmpty()) {
        wholeStockSql_ = stock.sql();
        stock.setSql(finishedProductsStockSql(wholeStockSql_));
    } else if (!on && !wholeStockSql_.isEmpty()) {
        stock.setSql(wholeStockSql_);
        wholeStockSql_.clear();
    }
}

QString finishedProductsStockSql(const QString& stockSql)
{
    // The statement is used unchanged as a subquery, so its own clauses need no editing; only the
    // outer where filters on id_type.
    return QStringLiteral("select * from (\n") + stockSql + QStringLiteral("\n) stock where id_type = 0");
}

// "Приход": the receipt orders, newest first.
void TForm36::Button1Click()
{
    Query& stock_in = forms().DataModule6->stock_in;
    TForm37* orders = forms().Form37;
    // stock_in is held open with the newest dates first while the modal order list below runs.
    ScopedOpen opened(stock_in, QStringLiteral("date_in DESC"));
    orders->Button1->setVisible(true);
    orders->Button3->setVisible(true);
    showModal(orders);
}

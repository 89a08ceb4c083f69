/*
 * Builds the specification window. At the top is a group box with five disabled, labelled header
 * fields and the idle Button5. Below it are a grid over spec_in, with lines not yet accepted
 * painted pale red, and the list bar. The header edits are not bound to any query: showOrderHeader
 * fills them on each show.
 */
#include "warehouse/receipt_order_spec.h"

#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/label_binding.h"
#include "widgets/list_bar.h"

#include <QGridLayout>
#include <QVBoxLayout>

void TForm38::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Приходный ордер"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* header = new QGridLayout(GroupBox1);
    // Each label sits in `column` and its edit in `column + 1`, and `span` widens only the edit;
    // DBEdit5 at row 2, column 0, span 2 therefore covers columns 1 and 2 and leaves column 3 free
    // for Button5.
    auto field = [&](const char* name, const QString& labelText, int row, int column, int span = 1) {
        auto* edit = new QLineEdit(GroupBox1);
        edit->setObjectName(name);
        // Disabled rather than read-only, so the order header can't be focused or changed here.
        edit->setEnabled(false);
        auto* label = new QLabel(labelText, GroupBox1);
        bindLabel(label, edit);
        header->addWidget(label, row, column);
        header->addWidget(edit, row, column + 1, 1, span);
        return edit;
    };
    DBEdit1 = field("DBEdit1", QStringLiteral("Номер:"), 0, 0);
    DBEdit2 = field("DBEdit2", QStringLiteral("Дата:"), 0, 2);
    DBEdit3 = field("DBEdit3", QStringLiteral("Сопроводит. док-т:"), 1, 0);
    DBEdit4 = field("DBEdit4", QStringLiteral("Контрагент:"), 1, 2);
    DBEdit4->setMinimumWidth(260);
    DBEdit5 = field("DBEdit5", QStringLiteral("Спецификация:"), 2, 0, 2);
    DBEdit5->setAlignment(Qt::AlignCenter);
    Button5 = new QPushButton(QStringLiteral("Принять все"), GroupBox1);
    Button5->setObjectName("Button5");
    // Without autoDefault the button can't become the dialog's default on focus, so Enter doesn't
    // press it.
    Button5->setAutoDefault(false);
    header->addWidget(Button5, 2, 3, Qt::AlignRight);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(QStringLiteral("Спецификация"));
    DBGridEh1->setColumns({
        {QStringLiteral("ТМЦ"), "marka", 260},
        {QStringLiteral("Кол-во"), "cnt_gds", 80, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Ед. изм."), "msm_caption", 70},
        {QStringLiteral("Цена"), "price", 90, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Сумма"), "summa", 100, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("  "), "plus", 30, Qt::AlignCenter},
    });
    DBGridEh1->setQuery(&forms().DataModule6->spec_in);
    // Lines not yet taken into stock.
    DBGridEh1->setRowColor([](const Query& q, int row) {
        // An accept value of 0 means the line is not yet in stock and gets pale red; accepted
        // lines get an invalid QColor.
        return q.fieldAt(row, q.fieldIndex("accept")).asInt() == 0 ? QColor(255, 238, 238) : QColor();
    });
    DBGridEh1->setMinimumSize(660, 320);

    const ListBar bar = makeListBar(this);
    Button1 = bar.first;
    Button2 = bar.second;
    Button3 = bar.third;
    Edit1 = bar.edit;
    Button4 = bar.exit;
    offerTableWrites(Button1, Button2, Button3, QStringLiteral("stk_stocks.spec_in"));
    // Set after offerTableWrites, so this line decides the button's visibility last.
    Button2->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bar.layout);
}

#include "warehouse/receipt_order_list.h"

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TForm37::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(QStringLiteral("Приходные ордера"));
    DBGridEh1->setColumns({
        {QStringLiteral("Дата"), "date_in", 90},
        {QStringLiteral("№ ордера"), "id_doc", 90},
        {QStringLiteral("№ сопр. док-та"), "id_accomp_doc", 110},
        {QStringLiteral("Контрагент"), "jp_caption", 250},
        {QStringLiteral("Склад"), "dep_caption", 160},
        {QString(), QString(), 24, Qt::AlignCenter, false, true},
    });
    DBGridEh1->setQuery(&forms().DataModule6->stock_in);
    // Orders with lines still waiting to be taken into stock.
    DBGridEh1->setRowColor([](const Query& q, int row) {
        return q.fieldAt(row, q.fieldIndex("cnt_accept")).asInt64() > 0 ? QColor(255, 238, 238)
                                                                         : QColor();
    });
    DBGridEh1->setMinimumSize(760, 400);

    Button1 = namedButton(this, "Button1", QStringLiteral("Добавить"));
    Button1->setDefault(true);
    Button2 = namedButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Удалить"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName(QStringLiteral("Поиск"));
    Button4 = namedButton(this, "Button4", QStringLiteral("Выход"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addWidget(Button3);
    bar->addWidget(Edit1, 1);
    bar->addWidget(Button4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bar);
}

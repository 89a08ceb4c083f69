#include "warehouse/stock_list.h"

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "widgets/data_grid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TForm36::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(QStringLiteral("Склад ТМЦ"));
    DBGridEh1->setColumns({
        {QStringLiteral("ТМЦ"), "ii_caption", 300},
        {QStringLiteral("Кол-во"), "count", 90, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Склад"), "d_caption", 200},
    });
    DBGridEh1->setQuery(&forms().DataModule6->stock);
    DBGridEh1->setMinimumSize(620, 380);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Приход"));
    Button1->setDefault(true);
    Button2 = button("Button2", QStringLiteral("Перемещение"));
    Button3 = button("Button3", QStringLiteral("Расход"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName(QStringLiteral("Поиск"));
    Button4 = button("Button4", QStringLiteral("Выход"));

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

#include "app/form_registry.h"
#include "connection/data_module.h"
#include "requests/request_list.h"
#include "widgets/guarded.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void TForm41::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setAccessibleName(windowTitle());
    DBGridEh1->setColumns({
        {QStringLiteral("№ заявки"), "id", 70, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Контрагент"), "s_jp_caption", 220},
        {QStringLiteral("Дата заведения"), "d_date", 150},
        {QStringLiteral("Дата пр-ва"), "d_mnf", 90},
        {QStringLiteral("Дата отгруз."), "d_out", 90},
        {QStringLiteral("Исполнитель"), "s_person_caption", 160},
    });
    DBGridEh1->setQuery(&forms().DataModule6->app_doc);

    Button1 = namedButton(this, "Button1", QStringLiteral("Добавить"));
    Button1->setDefault(true);
    Button2 = namedButton(this, "Button2", QStringLiteral("Изменить"));
    Button3 = namedButton(this, "Button3", QStringLiteral("Удалить"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Button4 = namedButton(this, "Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addWidget(Button3);
    bar->addWidget(Edit1);
    bar->addStretch();
    bar->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
    layout->addLayout(bar);
    resize(820, 480);

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowDoubleClicked, this, guarded(this, [this] { DBGridEh1DblClick(); }));
}

/*
 * Builds the request list window. A grid over app_doc shows six columns, and a list bar provides
 * three action buttons, an edit field and Exit. Add, change, delete and the row double-click run
 * their handlers through guarded, while Exit rejects directly.
 */
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "requests/request_list.h"
#include "widgets/guarded.h"
#include "widgets/list_bar.h"

#include <QVBoxLayout>

void TForm41::buildControls()
{
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    // The grid's accessible name is the window title, "Заявки в производство".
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

    const ListBar bar = makeListBar(this);
    Button1 = bar.first;
    Button2 = bar.second;
    Button3 = bar.third;
    Edit1 = bar.edit;
    Button4 = bar.exit;
    offerTableWrites(Button1, Button2, Button3, QStringLiteral("mnf_app.app_doc"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
    layout->addLayout(bar.layout);
    // Initial size of the window.
    resize(820, 480);

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a row opens that request's lines.
    connect(DBGridEh1, &DataGrid::rowDoubleClicked, this, guarded(this, [this] { DBGridEh1DblClick(); }));
}

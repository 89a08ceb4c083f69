/*
 * Builds the request lines window: a group of disabled header edits, each tied to its label, above
 * the lines grid over the data module's app_spec, with the shared list bar under them. The grid's
 * row colour comes from each line's state, and the bar's buttons reach the click handlers through
 * guarded.
 */
#include "widgets/form_registry.h"
#include "connection/data_module.h"
#include "requests/request_spec.h"
#include "widgets/guarded.h"
#include "widgets/label_binding.h"
#include "widgets/list_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Pale red background for lines whose state is 0, that is, lines not yet taken into work.
const QColor kNewLine(255, 238, 238);
}

void TForm42::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Заявка"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto* header = new QGridLayout(GroupBox1);
    // Each header field is a disabled edit, with its label in the given cell and the edit one
    // column to the label's right.
    auto field = [&](const char* name, const QString& caption, int row, int column) {
        auto* edit = new QLineEdit(GroupBox1);
        edit->setObjectName(name);
        edit->setEnabled(false);
        auto* label = new QLabel(caption, GroupBox1);
        bindLabel(label, edit);
        header->addWidget(label, row, column);
        header->addWidget(edit, row, column + 1);
        return edit;
    };
    DBEdit1 = field("DBEdit1", QStringLiteral("Номер:"), 0, 0);
    DBEdit2 = field("DBEdit2", QStringLiteral("Дата пр-ва:"), 0, 2);
    DBEdit3 = field("DBEdit3", QStringLiteral("Дата отгр.:"), 0, 4);
    DBEdit4 = field("DBEdit4", QStringLiteral("Контрагент:"), 1, 0);
    DBEdit5 = field("DBEdit5", QStringLiteral("Исполнитель:"), 2, 0);
    // Contractor and performer are laid again from column 1 across five columns, so they span the
    // width of the three fields of row 0.
    header->addWidget(DBEdit4, 1, 1, 1, 5);
    header->addWidget(DBEdit5, 2, 1, 1, 5);

    auto* gridLabel = new QLabel(QStringLiteral("Спецификация:"), this);
    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    bindLabel(gridLabel, DBGridEh1);
    DBGridEh1->setColumns({
        {QStringLiteral("Изделие"), "ii_s_caption", 300},
        {QStringLiteral("Ед. изм.."), "msm_s_caption", 80},
        {QStringLiteral("Количество"), "cnt", 100, Qt::AlignRight | Qt::AlignVCenter},
    });
    DBGridEh1->setRowColor([](const Query& lines, int row) {
        return lines.fieldAt(row, lines.fieldIndex("state")).asInt64() == 0 ? kNewLine : QColor();
    });
    DBGridEh1->setQuery(&forms().DataModule6->app_spec);

    const ListBar bar = makeListBar(this);
    Button1 = bar.first;
    Button2 = bar.second;
    Button3 = bar.third;
    Edit1 = bar.edit;
    Button4 = bar.exit;
    offerTableWrites(Button1, Button2, Button3, QStringLiteral("mnf_app.app_spec"));
    Button2->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(gridLabel);
    layout->addWidget(DBGridEh1);
    layout->addLayout(bar.layout);
    resize(620, 460);

    connect(Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    // Exit rejects the dialog directly instead of running a handler.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
}

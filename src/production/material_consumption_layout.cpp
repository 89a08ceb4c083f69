/*
 * Builds the controls of the material-consumption window. The material lookup and the decimal
 * quantity edit each get a label bound to them, and two bold labels below show the free and the
 * reserved remainder. The Запись and Отмена buttons are pushed to the right in a row at the
 * bottom.
 */
#include "production/material_consumption.h"

#include "widgets/edits.h"
#include "widgets/label_binding.h"
#include "widgets/lookup_combo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void TForm24::buildControls()
{
    LCB_id_gds_use = new LookupCombo(this);
    LCB_id_gds_use->setObjectName("LCB_id_gds_use");
    // The norm reads the colour flag of the chosen material's row.
    LCB_id_gds_use->setMovesQuery(true);
    Edit7 = new DecimalEdit(this);
    Edit7->setObjectName("Edit7");
    auto* materialLabel = new QLabel(QStringLiteral("ТМЦ"), this);
    bindLabel(materialLabel, LCB_id_gds_use);
    auto* quantityLabel = new QLabel(QStringLiteral("Расход"), this);
    bindLabel(quantityLabel, Edit7);

    DBText1 = new QLabel(this);
    DBText1->setObjectName("DBText1");
    DBText1->setAccessibleName(QStringLiteral("Свободный остаток"));
    DBText2 = new QLabel(this);
    DBText2->setObjectName("DBText2");
    DBText2->setAccessibleName(QStringLiteral("Резерв"));
    // The bold font is derived from each label's own font, so only the weight changes.
    for (QLabel* label : {DBText1, DBText2}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }

    Button1 = new QPushButton(QStringLiteral("Запись"), this);
    Button1->setObjectName("Button1");
    // Запись is the default button, so Enter in a field presses it; Отмена is kept from becoming
    // the default when it takes the focus.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(materialLabel, LCB_id_gds_use);
    fields->addRow(quantityLabel, Edit7);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBText1);
    layout->addWidget(DBText2);
    layout->addLayout(buttons);
    resize(560, 200);
}

/*
 * Builds the bottom bar of a list window from named buttons and an edit box and lays them out in
 * one row. Only the edit box stretches.
 */
#include "widgets/list_bar.h"

#include "widgets/form.h"
#include "widgets/named_button.h"

ListBar makeListBar(Form* list, const QString& first, const QString& second, const QString& third)
{
    ListBar bar{namedButton(list, "Button1", first), namedButton(list, "Button2", second),
                namedButton(list, "Button3", third),  new QLineEdit(list),
                namedButton(list, "Button4", QStringLiteral("Выход")), new QHBoxLayout};
    // Enter then presses Button1, since the buttons from namedButton never take the default role
    // by gaining focus.
    bar.first->setDefault(true);
    bar.edit->setObjectName("Edit1");
    bar.edit->setAccessibleName(QStringLiteral("Поиск"));
    list->setCancelButton(bar.exit);
    bar.layout->addWidget(bar.first);
    bar.layout->addWidget(bar.second);
    bar.layout->addWidget(bar.third);
    // Stretch factor 1, against 0 for every button, gives the edit box all the spare width of the
    // row.
    bar.layout->addWidget(bar.edit, 1);
    bar.layout->addWidget(bar.exit);
    return bar;
}

/*
 * Creates the editor's save and cancel buttons and lays the editor out with the content on top and
 * the buttons right-aligned beneath.
 */
#include "widgets/editor_buttons.h"

#include "widgets/form.h"
#include "widgets/named_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorButtons layOutEditor(Form* editor, QWidget* content)
{
    EditorButtons buttons{namedButton(editor, "Button1", QStringLiteral("Записать")),
                          namedButton(editor, "Button2", QStringLiteral("Отмена"))};
    buttons.save->setDefault(true);
    editor->setCancelButton(buttons.cancel);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(buttons.save);
    bar->addWidget(buttons.cancel);
    // Passing the editor as parent installs this layout on it. The bar's stretch pushes both
    // buttons to the right.
    auto* column = new QVBoxLayout(editor);
    column->addWidget(content);
    column->addLayout(bar);
    return buttons;
}

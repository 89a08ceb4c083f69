#pragma once

#include <QPushButton>

class Form;
class QWidget;

// The bottom of an editor: "Записать" (Button1, the default button: Enter) and "Отмена"
// (Button2, the cancel button: Esc), right-aligned under the editor's content. Lays the
// editor out as the content above the two buttons.
struct EditorButtons {
    QPushButton* save;
    QPushButton* cancel;
};
EditorButtons layOutEditor(Form* editor, QWidget* content);

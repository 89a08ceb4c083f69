#include "warehouse/receipt_line_editor.h"

TForm40::TForm40(QWidget* parent) : Form(parent)
{
    setObjectName("TForm40");
    setWindowTitle(QStringLiteral("Строка приходного ордера"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
}

#include "requests/request_line_editor.h"

TForm44::TForm44(QWidget* parent) : Form(parent)
{
    setObjectName("TForm44");
    setWindowTitle(QStringLiteral("Строка заявки"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
}

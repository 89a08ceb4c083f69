#include "technology/operation_editor.h"

TForm10::TForm10(QWidget* parent) : Form(parent)
{
    setObjectName("TForm10");
    setWindowTitle(QStringLiteral("Операция"));
    EditType = new QLineEdit(this);
    EditType->setObjectName("EditType");
}

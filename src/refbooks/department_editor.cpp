#include "refbooks/department_editor.h"

TForm31::TForm31(QWidget* parent) : Form(parent)
{
    setObjectName("TForm31");
    setWindowTitle(QStringLiteral("Ведение подразделений"));
}

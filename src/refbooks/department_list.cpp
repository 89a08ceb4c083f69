#include "refbooks/department_list.h"

TForm30::TForm30(QWidget* parent) : Form(parent)
{
    setObjectName("TForm30");
    setWindowTitle(QStringLiteral("Подразделения"));
}

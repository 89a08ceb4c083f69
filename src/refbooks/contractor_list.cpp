#include "refbooks/contractor_list.h"

TForm34::TForm34(QWidget* parent) : Form(parent)
{
    setObjectName("TForm34");
    setWindowTitle(QStringLiteral("Контрагенты"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

#include "refbooks/operation_type_list.h"

TForm8::TForm8(QWidget* parent) : Form(parent)
{
    setObjectName("TForm8");
    setWindowTitle(QStringLiteral("Операции"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

#include "refbooks/items_list.h"

TForm3::TForm3(QWidget* parent) : Form(parent)
{
    setObjectName("TForm3");
    setWindowTitle(QStringLiteral("Изделия"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

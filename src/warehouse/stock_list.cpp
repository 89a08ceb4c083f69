#include "warehouse/stock_list.h"

TForm36::TForm36(QWidget* parent) : Form(parent)
{
    setObjectName("TForm36");
    setWindowTitle(QStringLiteral("Склад ТМЦ"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

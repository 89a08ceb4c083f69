#include "requests/request_list.h"

TForm41::TForm41(QWidget* parent) : Form(parent)
{
    setObjectName("TForm41");
    setWindowTitle(QStringLiteral("Заявки в производство"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

#include "refbooks/role_admin_list.h"

TForm35::TForm35(QWidget* parent) : Form(parent)
{
    setObjectName("TForm35");
    setWindowTitle(QStringLiteral("Роли"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

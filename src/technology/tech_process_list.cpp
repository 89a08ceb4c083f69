#include "technology/tech_process_list.h"

TForm4::TForm4(QWidget* parent) : Form(parent)
{
    setObjectName("TForm4");
    setWindowTitle(QStringLiteral("Техпроцессы"));
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName("Button3");
}

#include "technology/tech_process_operations.h"

TForm33::TForm33(QWidget* parent) : Form(parent)
{
    setObjectName("TForm33");
    setWindowTitle(QStringLiteral("Список операций"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName("Edit4");
}

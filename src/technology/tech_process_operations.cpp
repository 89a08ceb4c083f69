#include "technology/tech_process_operations.h"

TForm33::TForm33(QWidget* parent) : Form(parent)
{
    setObjectName("TForm33");
    setWindowTitle(QStringLiteral("Список операций"));
}

#include "refbooks/personnel_list.h"

TForm5::TForm5(QWidget* parent) : Form(parent)
{
    setObjectName("TForm5");
    setWindowTitle(QStringLiteral("Список рабочих"));
}

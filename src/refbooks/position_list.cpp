#include "refbooks/position_list.h"

TForm26::TForm26(QWidget* parent) : Form(parent)
{
    setObjectName("TForm26");
    setWindowTitle(QStringLiteral("Должности"));
}

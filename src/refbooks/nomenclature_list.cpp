#include "refbooks/nomenclature_list.h"

TForm28::TForm28(QWidget* parent) : Form(parent)
{
    setObjectName("TForm28");
    setWindowTitle(QStringLiteral("Номенклатура"));
}

#include "refbooks/nomenclature_editor.h"

TForm29::TForm29(QWidget* parent) : Form(parent)
{
    setObjectName("TForm29");
    setWindowTitle(QStringLiteral("Номенклатура"));
}

#include "refbooks/item_editor.h"

TForm7::TForm7(QWidget* parent) : Form(parent)
{
    setObjectName("TForm7");
    setWindowTitle(QStringLiteral("Ведение"));
}

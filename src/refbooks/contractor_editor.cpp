#include "refbooks/contractor_editor.h"

TForm14::TForm14(QWidget* parent) : Form(parent)
{
    setObjectName("TForm14");
    setWindowTitle(QStringLiteral("Ведение контрагентов"));
}

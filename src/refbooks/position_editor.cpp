#include "refbooks/position_editor.h"

TForm27::TForm27(QWidget* parent) : Form(parent)
{
    setObjectName("TForm27");
    setWindowTitle(QStringLiteral("Ведение должностей"));
}

#include "refbooks/operation_type_editor.h"

TForm9::TForm9(QWidget* parent) : Form(parent)
{
    setObjectName("TForm9");
    setWindowTitle(QStringLiteral("Ведение оераций"));
}

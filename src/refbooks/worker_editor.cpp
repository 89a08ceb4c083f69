#include "refbooks/worker_editor.h"

TForm2::TForm2(QWidget* parent) : Form(parent)
{
    setObjectName("TForm2");
    setWindowTitle(QStringLiteral("Работники"));
}

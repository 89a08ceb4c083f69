#include "technology/operation_editor.h"

TForm10::TForm10(QWidget* parent) : Form(parent)
{
    setObjectName("TForm10");
    setWindowTitle(QStringLiteral("Операция"));
}

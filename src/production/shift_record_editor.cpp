#include "production/shift_record_editor.h"

TForm11::TForm11(QWidget* parent) : Form(parent)
{
    setObjectName("TForm11");
    setWindowTitle(QStringLiteral("Запись смены"));
}

#include "requests/request_editor.h"

TForm43::TForm43(QWidget* parent) : Form(parent)
{
    setObjectName("TForm43");
    setWindowTitle(QStringLiteral("Ведение данных"));
}

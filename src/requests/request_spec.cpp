#include "requests/request_spec.h"

TForm42::TForm42(QWidget* parent) : Form(parent)
{
    setObjectName("TForm42");
    setWindowTitle(QStringLiteral("Спецификация заявки"));
}

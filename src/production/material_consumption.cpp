#include "production/material_consumption.h"

TForm24::TForm24(QWidget* parent) : Form(parent)
{
    setObjectName("TForm24");
    setWindowTitle(QStringLiteral("Материал"));
}

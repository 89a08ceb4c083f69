#include "warehouse/receipt_order_spec.h"

TForm38::TForm38(QWidget* parent) : Form(parent)
{
    setObjectName("TForm38");
    setWindowTitle(QStringLiteral("Ведение спецификаций"));
}

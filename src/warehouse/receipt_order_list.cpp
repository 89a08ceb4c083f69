#include "warehouse/receipt_order_list.h"

TForm37::TForm37(QWidget* parent) : Form(parent)
{
    setObjectName("TForm37");
    setWindowTitle(QStringLiteral("Приходные ордера"));
}

#include "warehouse/receipt_order_editor.h"

TForm39::TForm39(QWidget* parent) : Form(parent)
{
    setObjectName("TForm39");
    setWindowTitle(QStringLiteral("Ведение приходных ордеров"));
}

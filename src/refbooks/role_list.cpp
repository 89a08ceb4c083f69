#include "refbooks/role_list.h"

TForm32::TForm32(QWidget* parent) : Form(parent)
{
    setObjectName("TForm32");
    setWindowTitle(QStringLiteral("Роли"));
}

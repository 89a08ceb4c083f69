#include "production/shift_record_editor.h"

#include "data/query.h"

TForm11::TForm11(QWidget* parent) : Form(parent)
{
    setObjectName("TForm11");
    setWindowTitle(QStringLiteral("Запись смены"));
}

void TForm11::openForNewRecord(const QDate& day)
{
    Q_UNUSED(day);
    Tag = 1;
}

void TForm11::openForChange(const Query& journalRow)
{
    Q_UNUSED(journalRow);
    Tag = 2;
}

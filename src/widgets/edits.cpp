/*
 * Each edit gets a regular-expression validator parented to the edit, so the validator is deleted
 * along with it.
 */
#include "widgets/edits.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
void acceptOnly(QLineEdit* edit, const QString& pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}
}  // namespace

DigitEdit::DigitEdit(QWidget* parent) : QLineEdit(parent)
{
    // The star allows empty text.
    acceptOnly(this, QStringLiteral("[0-9]*"));
}

DecimalEdit::DecimalEdit(QWidget* parent) : QLineEdit(parent)
{
    acceptOnly(this, QStringLiteral("[0-9,.]*"));
}

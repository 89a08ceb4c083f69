/*
 * Reads a number from a field through checkNumber, reports a refusal to the user and returns the
 * focus to the field.
 */
#include "widgets/number_field.h"

#include "widgets/dialogs.h"

#include <QLineEdit>

std::optional<Decimal> readNumber(QWidget* window, QLineEdit* field, const NumberRule& rule)
{
    const CheckedNumber checked = checkNumber(field->text(), rule);
    if (!checked.value) {
        Dialogs::error(window, checked.error);
        field->setFocus();
    }
    return checked.value;
}

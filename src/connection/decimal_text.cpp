/*
 * Swaps one decimal separator: "12.5" with separator "," gives "12,5".
 */
#include "connection/decimal_text.h"

QString toServerDecimal(const QString& text, const QString& separator)
{
    qsizetype at = text.indexOf(',');
    if (at < 0) at = text.indexOf('.');
    if (at < 0) return text;
    QString out = text;
    out.replace(at, 1, separator);
    return out;
}

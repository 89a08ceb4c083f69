/*
 * Doubles go through the default QLocale with grouping off; Decimals keep their own text, with the
 * dot swapped for the locale's separator.
 */
#include "technology/number_text.h"

#include <QLocale>

QString localNumberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

QString localNumberText(const Decimal& value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

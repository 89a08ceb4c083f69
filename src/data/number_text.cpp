/*
 * Converts numbers to and from locale text by swapping the '.' of Decimal's own text with the
 * locale's decimal point; doubles use 15 significant digits, ungrouped.
 */
#include "data/number_text.h"

#include <QLocale>

QString numberText(const Decimal& value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString numberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

std::optional<Decimal> parseNumberText(const QString& text)
{
    QString plain = text.trimmed();
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return Decimal::parse(plain);
}

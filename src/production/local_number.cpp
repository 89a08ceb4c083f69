#include "production/local_number.h"

#include <QLocale>

namespace production {

QString numberText(const Decimal& value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

std::optional<Decimal> parseNumber(const QString& text)
{
    QString plain = text.trimmed();
    // The locale's separator may be longer than one character in principle; the edits only
    // let "," and "." through.
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return Decimal::parse(plain);
}

}  // namespace production

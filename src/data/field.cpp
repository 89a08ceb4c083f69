/*
 * Turns one libpq result cell into Qt and Decimal values according to the column's FieldType, and
 * maps a column's type OID and type modifier to that FieldType. Each accessor checks for null
 * first and then reads libpq's text of the cell through raw(). The accessors lean on one another:
 * asString sends dates to displayText, asDate and asDateTime call each other for the other
 * temporal word, and value() dispatches to the typed readers. A Field keeps only the result
 * pointer and the cell's coordinates, so every call reads that result again.
 */
#include "data/field.h"

#include "data/number_text.h"

#include <libpq-fe.h>

#include <cstdlib>

// For numeric the modifier holds precision and scale plus 4: numeric(15,4) gives (15 << 16 | 4) +
// 4, so subtracting 4 leaves precision 15 in the high half and scale 4 in the low half.
FieldType fieldTypeOf(unsigned oid, int typmod)
{
    switch (oid) {
    case 16: return FieldType::Bool;
    case 21: return FieldType::SmallInt;
    case 23: return FieldType::Int;
    case 20: return FieldType::BigInt;
    case 700:
    case 701: return FieldType::Float;
    case 1082: return FieldType::Date;
    case 1114:
    case 1184: return FieldType::Timestamp;
    case 25:
    case 1043:
    case 1042:
    case 19: return FieldType::Text;
    case 1700: {
        // A modifier below 4 means the column declared no precision, so it stays a general
        // Numeric.
        if (typmod < 4) return FieldType::Numeric;
        const int precision = ((typmod - 4) >> 16) & 0xffff;
        const int scale = (typmod - 4) & 0xffff;
        // This check comes first, so any scale-0 numeric of at most 18 digits reads as Id15 and
        // never reaches the Money test.
        if (scale == 0 && precision <= 18) return FieldType::Id15;
        if (precision == 15 && scale == 4) return FieldType::Money;
        return FieldType::Numeric;
    }
    default: return FieldType::Other;
    }
}

bool Field::isNull() const
{
    // A default-constructed Field counts as null, so libpq is never called with a null result or a
    // negative row.
    return !isValid() || PQgetisnull(result_, row_, column_);
}

const char* Field::raw() const
{
    return isValid() ? PQgetvalue(result_, row_, column_) : "";
}

int Field::rawLength() const { return isValid() ? PQgetlength(result_, row_, column_) : 0; }

QString Field::asString() const
{
    if (isNull()) return {};
    switch (type_) {
    // libpq writes booleans as 't' or 'f', so only the first byte is looked at.
    case FieldType::Bool: return raw()[0] == 't' ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Date:
    case FieldType::Timestamp: return displayText();
    default: return QString::fromUtf8(raw(), rawLength());
    }
}

long long Field::asInt64() const
{
    if (isNull()) return 0;
    const char* s = raw();
    switch (type_) {
    case FieldType::Bool: return s[0] == 't' ? 1 : 0;
    case FieldType::SmallInt:
    case FieldType::Int:
    case FieldType::BigInt: return std::strtoll(s, nullptr, 10);
    // The cast truncates toward zero, so "-2.7" gives -2.
    case FieldType::Float: return static_cast<long long>(std::strtod(s, nullptr));
    default: {
        // id15 arrives as "42"; other decimals and text holding a number are read by value.
        if (auto d = Decimal::parse(s)) return d->toInt64();
        return 0;
    }
    }
}

double Field::asDouble() const
{
    if (isNull()) return 0.0;
    // Goes through asInt64 because strtod cannot read 't' or 'f'.
    if (type_ == FieldType::Bool) return asInt64();
    return std::strtod(raw(), nullptr);
}

Decimal Field::asDecimal() const
{
    if (isNull()) return {};
    if (type_ == FieldType::Bool) return Decimal::fromInt(asInt64());
    // Float text may carry an exponent, which Decimal::parse rejects, so it goes through double
    // instead.
    if (type_ == FieldType::Float) return Decimal::fromDouble(asDouble());
    // Text that does not parse as a decimal reads as zero.
    return Decimal::parse(raw()).value_or(Decimal());
}

QDate Field::asDate() const
{
    if (isNull()) return {};
    // A timestamp goes through asDateTime, so its time part never reaches the ten-character date
    // read below.
    if (type_ == FieldType::Timestamp) return asDateTime().date();
    return QDate::fromString(QString::fromLatin1(raw(), std::min(rawLength(), 10)), Qt::ISODate);
}

QDateTime Field::asDateTime() const
{
    if (isNull()) return {};
    const QString text = QString::fromLatin1(raw(), rawLength());
    // A date column becomes midnight of that day.
    if (type_ == FieldType::Date) return QDateTime(asDate(), QTime(0, 0));
    // "2024-01-05 13:45:00" with optional fraction and zone: read date and time of day.
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    // Characters 11 to 18 hold the time of day after the date and the separator.
    QTime time = QTime::fromString(text.mid(11, 8), "HH:mm:ss");
    if (text.size() > 20 && text[19] == '.') {
        int end = 20;
        while (end < text.size() && text[end].isDigit()) ++end;
        // Only the first three fraction digits count, padded on the right: ".5" becomes "500" and
        // adds 500 ms, ".123456" adds 123 ms.
        const int ms = QStringView(text).mid(20, std::min(3, end - 20)).toString().leftJustified(3, '0').toInt();
        time = time.addMSecs(ms);
    }
    return QDateTime(date, time);
}

QVariant Field::value() const
{
    if (isNull()) return {};
    switch (type_) {
    case FieldType::Bool:
    case FieldType::SmallInt:
    case FieldType::Int:
    case FieldType::BigInt:
    // Id15 reaches qlonglong through asInt64, which parses the text as a Decimal and truncates it.
    case FieldType::Id15: return QVariant::fromValue<qlonglong>(asInt64());
    case FieldType::Money:
    case FieldType::Numeric: return QVariant::fromValue(asDecimal());
    case FieldType::Float: return asDouble();
    case FieldType::Date: return asDate();
    case FieldType::Timestamp: return asDateTime();
    default: return asString();
    }
}

QString Field::displayText() const
{
    if (isNull()) return {};
    switch (type_) {
    case FieldType::Bool: return asString();
    case FieldType::Money:
    case FieldType::Numeric: return numberText(asDecimal());
    case FieldType::Float: return numberText(asDouble());
    case FieldType::Date: {
        const char* s = raw();
        // The byte picks below need all ten characters, so shorter text is shown as it is.
        if (rawLength() < 10) return QString::fromLatin1(s);
        // ISO "yyyy-mm-dd" -> "dd.mm.yyyy" without a QDate round trip.
        const char out[10] = {s[8], s[9], '.', s[5], s[6], '.', s[0], s[1], s[2], s[3]};
        return QString::fromLatin1(out, 10);
    }
    case FieldType::Timestamp: return asDateTime().toString("dd.MM.yyyy HH:mm:ss");
    default: return QString::fromUtf8(raw(), rawLength());
    }
}

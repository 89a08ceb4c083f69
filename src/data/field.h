#pragma once

#include "decimal.h"
#include "field_type.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

struct pg_result;

// One cell of a query's result, read with the column's type word. Reading never copies the
// result: the field points into it and converts on demand.
class Field {
public:
    Field() = default;
    Field(const pg_result* result, int row, int column, FieldType type)
        : result_(result), row_(row), column_(column), type_(type) {}

    bool isValid() const { return result_ != nullptr && row_ >= 0; }
    bool isNull() const;
    FieldType type() const { return type_; }

    // Text exactly as stored (whole, never cut); bool as "0"/"1"; empty for null.
    QString asString() const;
    long long asInt64() const;   // 0 for null; decimals truncate
    int asInt() const { return static_cast<int>(asInt64()); }
    bool asBool() const { return asInt64() != 0; }
    double asDouble() const;
    Decimal asDecimal() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    // The natural value: qlonglong for integer words (bool as 0/1), Decimal for money and
    // numeric, double, QDate, QDateTime, QString; an invalid QVariant for null.
    QVariant value() const;

    // What a grid shows: dates as dd.MM.yyyy, timestamps as dd.MM.yyyy hh:mm:ss, numbers
    // as numberText writes them (the locale's separator), the rest as text.
    QString displayText() const;

    const char* raw() const;     // libpq's text of the cell ("" for null)
    int rawLength() const;

private:
    const pg_result* result_ = nullptr;
    int row_ = -1;
    int column_ = -1;
    FieldType type_ = FieldType::Other;
};

Q_DECLARE_METATYPE(Decimal)

FieldType fieldTypeOf(unsigned oid, int typmod);

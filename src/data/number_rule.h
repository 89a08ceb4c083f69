#pragma once

#include "data/decimal.h"

#include <QString>
#include <optional>

// What a typed number may be so that its column stores exactly the number the field shows:
// its sign, no more decimals than the column keeps and no more whole digits than it holds.
struct NumberRule {
    enum Sign { AboveZero, ZeroOrAbove };

    QString name;            // the field as its label reads: "Количество"
    Sign sign = AboveZero;
    int decimals = 6;        // at most Decimal::Scale: the client reads no more
    int wholeDigits = 15;
    QString notANumber;      // a window's own text for a non-number; empty: the common one
};

// Quantities and masses in plain numeric columns: above zero, the six decimals the client
// reads, and whole digits that keep sums of many of them within what it reads.
NumberRule quantityRule(const QString& name = QStringLiteral("Количество"));
// Prices in numeric(15,4) columns: zero or above, 4 decimals, 11 whole digits.
NumberRule priceRule(const QString& name = QStringLiteral("Цена"));

struct CheckedNumber {
    std::optional<Decimal> value;
    QString error;           // when there is no value: what the user has to change, in Russian
};

// Reads a typed number ("," or "." as separator, blanks around it ignored) under the rule.
CheckedNumber checkNumber(const QString& text, const NumberRule& rule);

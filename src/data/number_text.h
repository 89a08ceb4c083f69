#pragma once

#include "data/decimal.h"

#include <QString>
#include <optional>

// Numbers as the program shows and reads them. Shown numbers follow the locale the program
// runs in (QLocale(), Russian in the program: "2,5"), without thousands separators, so that
// grids, totals, editors and the export show one value the same way.

// Exact, without trailing fraction zeros.
QString numberText(const Decimal& value);
// A floating-point value in general form, up to 15 significant digits.
QString numberText(double value);

// A typed number: "," and "." are both taken as the decimal separator (as is the locale's),
// blanks around it are ignored. nullopt when the text is not one plain number.
std::optional<Decimal> parseNumberText(const QString& text);

#pragma once

#include "data/decimal.h"

#include <QString>
#include <optional>

// Numbers of the production windows as the user reads and types them: the user's locale's
// decimal separator and no thousands separator ("2,5" in a Russian locale).

namespace production {

// Exact, without trailing fraction zeros.
QString numberText(const Decimal& value);

// A typed number: either separator is taken, since the edits accept both; blanks around it
// are ignored. nullopt when the text is not one number.
std::optional<Decimal> parseNumber(const QString& text);

}  // namespace production

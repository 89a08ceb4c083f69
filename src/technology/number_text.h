#pragma once

#include "data/decimal.h"

#include <QString>

// Numbers as the user's locale writes them: the locale's decimal separator, no thousands
// separator ("2,5" in a Russian locale).

// General form, up to 15 significant digits.
QString localNumberText(double value);
// Exact, without trailing fraction zeros.
QString localNumberText(const Decimal& value);

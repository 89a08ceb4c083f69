#pragma once

#include <QString>

// Replaces the first "," of a number's text (or, when there is none, the first ".") by the
// server's decimal separator. Texts without either come back unchanged.
QString toServerDecimal(const QString& text, const QString& separator);

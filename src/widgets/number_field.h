#pragma once

#include "data/number_rule.h"

#include <optional>

class QLineEdit;
class QWidget;

// The number typed into a field, read under its rule. When the rule refuses it, the error
// box says what to change, the field gets the focus back, and nullopt comes back.
std::optional<Decimal> readNumber(QWidget* window, QLineEdit* field, const NumberRule& rule);

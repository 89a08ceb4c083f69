#pragma once

#include <QObject>

class QLineEdit;
class Query;

// Keys of a list's filter box. Up and Down move the list's dataset to the previous and the
// next row. With AllKeyDowns the box also swallows every other key that acts on key-down
// (Delete, Home, End, arrows), so that only typed characters and Backspace edit it; with
// MoveKeysOnly every other key keeps its normal editing. Either way Enter and Esc reach the
// window: they press its default and its cancel button.
enum class FilterKeys { AllKeyDowns, MoveKeysOnly };

void installFilterBoxKeys(QLineEdit* box, Query* dataset, FilterKeys keys);

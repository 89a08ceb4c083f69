#pragma once

#include <QPushButton>

// A push button named for tests and screen readers. It never becomes the default button by
// taking the focus, so Enter always presses the window's own default button.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);

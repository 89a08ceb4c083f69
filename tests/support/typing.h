#pragma once

// Typing as the user does: the field takes the focus, its text is selected, and the keys go
// to the widget that has the focus in its window, so a key filter sees every key.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

inline void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QWidget* focused = field->window()->focusWidget();
    ASSERT_EQ(focused, field) << "the field does not take the focus";
    QTest::keyClicks(focused, text);
}

#pragma once

// What a user sees of a list window's mode, and the keys a user presses in it.
#include "support/user_input.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace list_modes {

// Browse mode as the menu opens it: mode 0, "Добавить" shown and the default button,
// "Изменить" with its own caption and not the default, "Удалить" shown, the filter box
// shown or hidden as the list's browse mode has it.
template <class List>
void expectBrowsing(const List* list, bool filterBoxShown = true)
{
    EXPECT_EQ(list->Tag, 0);
    EXPECT_FALSE(list->Button1->isHidden());
    EXPECT_TRUE(list->Button1->isDefault());
    EXPECT_EQ(list->Button2->text(), "Изменить");
    EXPECT_FALSE(list->Button2->isDefault());
    EXPECT_FALSE(list->Button3->isHidden());
    EXPECT_EQ(list->Edit1->isHidden(), !filterBoxShown);
}

// Picker mode: "Выбрать" is the default button, "Добавить" and "Удалить" hidden, the filter
// box shown and empty.
template <class List>
void expectPicking(const List* list)
{
    EXPECT_NE(list->Tag, 0);
    EXPECT_EQ(list->Button2->text(), "Выбрать");
    EXPECT_TRUE(list->Button2->isDefault());
    EXPECT_TRUE(list->Button1->isHidden());
    EXPECT_TRUE(list->Button3->isHidden());
    EXPECT_FALSE(list->Edit1->isHidden());
    EXPECT_TRUE(list->Edit1->text().isEmpty());
}

// A key pressed where the window's focus is (the window itself when nothing in it has it).
inline void press(QDialog* window, Qt::Key key)
{
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused ? focused : window, key);
}

// Text typed where the window's focus is.
inline void type(QDialog* window, const QString& text)
{
    QWidget* focused = window->focusWidget();
    ASSERT_NE(focused, nullptr) << window->objectName().toStdString();
    user_input::type(focused, text);
}

}  // namespace list_modes

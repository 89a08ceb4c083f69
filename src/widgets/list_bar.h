#pragma once

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

class Form;

// The bottom bar of a list window: three action buttons (Button1, the default button, then
// Button2 and Button3), the edit box Edit1 filling the space, and "Выход" (Button4, the cancel
// button: Esc clicks it, so its handler runs) at the right.
struct ListBar {
    QPushButton* first;
    QPushButton* second;
    QPushButton* third;
    QLineEdit* edit;
    QPushButton* exit;
    QHBoxLayout* layout;
};
ListBar makeListBar(Form* list, const QString& first = QStringLiteral("Добавить"),
                    const QString& second = QStringLiteral("Изменить"),
                    const QString& third = QStringLiteral("Удалить"));

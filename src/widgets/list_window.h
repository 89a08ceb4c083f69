#pragma once

#include "widgets/form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class Query;

// A list window that other windows also open to pick a row. Browse mode (mode value 0, as
// the menu opens it): "Добавить" is the default button, "Изменить", "Удалить" and the filter
// box as the list has them. Picker mode (a non-zero code naming the opener): "Изменить" is
// captioned "Выбрать" and is the default button, "Удалить" hides, and so does "Добавить"
// unless the opener keeps it; the filter box is shown and emptied and the list's filter is
// switched off, so no filter typed earlier hides rows from the picker.
//
// "Добавить", "Изменить" and "Удалить" are offered only when the server grants inserting,
// changing and deleting rows of the list's table; "Выбрать" always.
//
// Openers use PickerSession (picker_session.h), which returns the list to browsing whichever
// way the picking ends.
class ListWindow : public Form {
    Q_OBJECT
public:
    using Form::Form;

    enum class AddButton { Hide, Keep };

    void preparePicker(int code, AddButton add = AddButton::Hide);
    void restoreBrowsing();

protected:
    struct ModeControls {
        QPushButton* add = nullptr;
        QPushButton* change = nullptr;
        QPushButton* remove = nullptr;
        QLineEdit* filterBox = nullptr;
        Query* dataset = nullptr;
        bool filterBoxWhenBrowsing = true;
        QString table;   // "schema.name" the three buttons write
    };
    // Called once the controls exist; puts the window into browse mode.
    void setModeControls(const ModeControls& controls);

    // After the picker look is set, for what a list resets of its own at each picking.
    virtual void pickerPrepared() {}

private:
    QPointer<QPushButton> add_, change_, remove_;
    QPointer<QLineEdit> filterBox_;
    Query* dataset_ = nullptr;
    bool filterBoxWhenBrowsing_ = true;
    QString table_;
};

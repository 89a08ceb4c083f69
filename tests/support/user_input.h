#pragma once

#include <QString>
#include <QtGlobal>

class QComboBox;
class QLineEdit;
class QWidget;

// What a user does with the mouse and the keyboard, as the window system delivers it: events
// go to the widget under the pointer or to the focused widget, focus follows the widgets' focus
// policies, and what a widget ignores goes on to its parents.
namespace user_input {

// The ways a user chooses one entry of a drop-down list.
enum class Choice {
    ClickInOpenList,   // a click on the box opens the list, a click on the entry chooses it
    KeysInOpenList,    // Alt+Down opens the list, arrows move to the entry, Enter chooses it
    ArrowsOnClosedBox, // Up/Down on the focused, closed box
    WheelOnFocusedBox, // wheel steps over the focused box
    Typing,            // the entry's first letters typed on the focused, closed box
};
const char* choiceName(Choice way);

// Chooses the entry whose item data is `key` the given way; false when no entry has it.
// The box's window must be shown.
bool choose(QComboBox* box, qlonglong key, Choice way = Choice::KeysInOpenList);

// Clicks the widget into focus, as a click or Tab would put it there, its window made active.
void focus(QWidget* widget);

// Types the text on the widget key by key, Cyrillic letters included.
void type(QWidget* widget, const QString& text);

// The field takes the focus as Tab puts it there (its text selected) and the text is typed
// into whatever has the focus then, so that the field's key filter sees every key.
void typeInto(QLineEdit* field, const QString& text);

// Wheel steps (negative: down, towards the user) with the pointer over `under`.
void wheel(QWidget* under, int steps);

}  // namespace user_input

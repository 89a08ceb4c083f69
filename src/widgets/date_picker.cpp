/*
 * Lets a QDateEdit hold no date. The minimum date stands for empty, and while empty dates are
 * allowed, the special-value text shows that minimum as a blank. date() and isEmpty() read the
 * minimum back as an invalid QDate. The key and mouse handlers move an empty box to today before
 * editing starts.
 */
#include "widgets/date_picker.h"

#include <QKeyEvent>

namespace {
// The empty state is the picker's minimum, a date no document carries, shown as a blank.
const QDate kEmpty(100, 1, 1);
const QString kEmptyText = QStringLiteral(" ");
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(QDate::currentDate(), parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kEmpty);
}

void DatePicker::setEmptyAllowed(bool allowed)
{
    // Leaving the empty mode first moves a blank box to today. Without this step, isEmpty() would
    // be false afterwards and the minimum would read back as a real date.
    if (!allowed && isEmpty()) QDateEdit::setDate(QDate::currentDate());
    emptyAllowed_ = allowed;
    setSpecialValueText(allowed ? kEmptyText : QString());
}

void DatePicker::setDate(QDate date)
{
    if (date.isValid()) QDateEdit::setDate(date);
    else if (emptyAllowed_) QDateEdit::setDate(kEmpty);
}

QDate DatePicker::date() const { return isEmpty() ? QDate() : QDateEdit::date(); }

bool DatePicker::isEmpty() const { return emptyAllowed_ && QDateEdit::date() == kEmpty; }

void DatePicker::startAtToday()
{
    QDateEdit::setDate(QDate::currentDate());
    setSelectedSection(QDateTimeEdit::DaySection);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (emptyAllowed_ && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setDate(QDate());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A digit typed into a blank box starts from today, so the digit edits a current date rather
    // than the minimum's.
    if (isEmpty() && typed.size() == 1 && typed[0].isDigit()) startAtToday();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // The calendar opens on today rather than on the empty state's date.
    if (isEmpty()) startAtToday();
    QDateEdit::mousePressEvent(event);
}

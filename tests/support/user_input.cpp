#include "support/user_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace user_input {

void focus(QWidget* widget)
{
    // The platform activates a window later; a user's click on it is at once.
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::TabFocusReason);
}

const char* choiceName(Choice way)
{
    switch (way) {
    case Choice::ClickInOpenList: return "click in the open list";
    case Choice::KeysInOpenList: return "arrows and Enter in the open list";
    case Choice::ArrowsOnClosedBox: return "Up/Down on the closed box";
    case Choice::WheelOnFocusedBox: return "wheel on the focused box";
    case Choice::Typing: return "typing on the closed box";
    }
    return "";
}

namespace {

// Up/Down (or wheel steps) from the current entry to `row`.
template <typename Step>
void stepTo(QComboBox* box, int row, Step step)
{
    for (int guard = box->count() + 1; box->currentIndex() != row && guard > 0; --guard)
        step(box->currentIndex() < row);
}

}  // namespace

bool choose(QComboBox* box, qlonglong key, Choice way)
{
    const int row = box->findData(key);
    if (row < 0) return false;
    switch (way) {
    case Choice::ClickInOpenList: {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        if (!list->isVisible()) return false;
        // The list ignores a release that comes within a double-click time of the click that
        // opened it (the same click, to the list); a user's second click comes later.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        const QPoint at = list->visualRect(list->model()->index(row, box->modelColumn())).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    case Choice::KeysInOpenList: {
        focus(box);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        if (!list->isVisible()) return false;
        for (int guard = box->count() + 1; list->currentIndex().row() != row && guard > 0; --guard)
            QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        break;
    }
    case Choice::ArrowsOnClosedBox:
        focus(box);
        if (box->currentIndex() < 0) QTest::keyClick(box, Qt::Key_Home);
        stepTo(box, row, [box](bool down) { QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up); });
        break;
    case Choice::WheelOnFocusedBox:
        focus(box);
        if (box->currentIndex() < 0) wheel(box, -1);
        stepTo(box, row, [box](bool down) { wheel(box, down ? -1 : 1); });
        break;
    case Choice::Typing:
        focus(box);
        type(box, box->itemText(row));
        break;
    }
    return box->currentIndex() == row;
}

void type(QWidget* widget, const QString& text)
{
    // QTest's own typing knows only Latin letters.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

void typeInto(QLineEdit* field, const QString& text)
{
    focus(field);
    field->selectAll();
    QWidget* focused = field->window()->focusWidget();
    EXPECT_EQ(focused, field) << "the field does not take the focus";
    type(focused ? focused : field, text);
}

void wheel(QWidget* under, int steps)
{
    const QPoint at = under->rect().center();
    QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as the window system's own, so that focus follows the wheel policy and an
    // ignored step is passed on to the parents, as with a real wheel.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(under, &event);
}

}  // namespace user_input

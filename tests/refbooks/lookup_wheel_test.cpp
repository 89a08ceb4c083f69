// The mouse wheel over an editor steps its lookup only while that lookup has the focus.
#include "refbooks_fixture.h"

#include "refbooks/nomenclature_editor.h"
#include "widgets/lookup_combo.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

void wheel(QWidget* target, int delta)
{
    const QPointF at(5, 5);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

TEST_F(RefbooksTest, WheelStepsTheFocusedLookupOnly)
{
    TForm29* editor = forms().Form29;
    editor->cb_department.open();
    ASSERT_GE(editor->p_department->count(), 3);
    editor->p_department->setKeyValue(editor->p_department->itemData(1).toLongLong());
    editor->show();

    editor->Edit1->setFocus();
    wheel(editor->p_department, -120);
    wheel(editor, -120);
    EXPECT_EQ(editor->p_department->currentIndex(), 1);

    editor->p_department->setFocus();
    ASSERT_EQ(editor->focusWidget(), editor->p_department);
    // Over another control the wheel reaches the window (a test's event is not passed up).
    wheel(editor, -120);
    EXPECT_EQ(editor->p_department->currentIndex(), 2);
    EXPECT_EQ(editor->p_department->keyValue(), editor->p_department->itemData(2).toLongLong());
    wheel(editor->p_department, 120);
    EXPECT_EQ(editor->p_department->currentIndex(), 1);

    editor->reject();
    EXPECT_FALSE(editor->cb_department.isOpen());
}

}  // namespace

// The mouse wheel over an editor steps its lookup only while that lookup has the focus; a
// lookup the pointer merely passes keeps what the user chose.
#include "refbooks_fixture.h"

#include "refbooks/position_editor.h"
#include "refbooks/position_list.h"
#include "support/user_input.h"
#include "widgets/lookup_combo.h"

#include <QTest>

namespace {

TEST_F(RefbooksTest, WheelOverAnUnfocusedLookupChangesNothingThatIsSaved)
{
    const QString name = unique("Кладовщик");
    dm().staffpos.open();
    ModalScript script;
    long long shown = 0;
    script.expect<TForm27>([&](TForm27* w) {
        ASSERT_GE(w->p_department->count(), 3);
        ASSERT_TRUE(user_input::choose(w->p_department, w->p_department->itemData(1).toLongLong()));
        shown = w->p_department->keyValue();
        user_input::focus(w->Edit1);
        user_input::type(w->Edit1, name);
        user_input::wheel(w->p_department, -1);   // the pointer passes over "Подразделение"
        EXPECT_TRUE(w->Edit1->hasFocus());
        EXPECT_EQ(w->p_department->keyValue(), shown);

        user_input::focus(w->p_department);
        user_input::wheel(w->Edit2, -1);          // focused: a step anywhere over the editor
        EXPECT_EQ(w->p_department->currentIndex(), 2);
        user_input::wheel(w->p_department, 1);
        EXPECT_EQ(w->p_department->currentIndex(), 1);
        QTest::keyClick(w, Qt::Key_Return);
    });
    forms().Form26->Button1->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_EQ(scalar("select id_department::bigint from hrms_staffpos.staffpos where s_caption = :c", {{"c", name}}),
              QVariant(shown));
    dm().staffpos.close();
    forms().Form27->cb_department.close();
}

}  // namespace

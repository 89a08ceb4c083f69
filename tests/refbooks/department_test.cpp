// Departments (TForm30, TForm31): warehouse kinds, parent, refused deletion; positions
// (TForm26, TForm27) and their department.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/department_editor.h"
#include "refbooks/department_list.h"
#include "refbooks/position_editor.h"
#include "refbooks/position_list.h"
#include "widgets/lookup_combo.h"

namespace {

class DepartmentTest : public RefbooksTest {
protected:
    // Opens the department dataset on an unfiltered list; TearDown closes it.
    void SetUp() override
    {
        RefbooksTest::SetUp();
        list = forms().Form30;
        list->Edit1->clear();
        dm().department.open();
    }
    void TearDown() override { dm().department.close(); }

    // Re-reads the list and makes the department with this caption current.
    void showRow(const QString& caption)
    {
        // Closing and reopening re-reads the rows, so a row just inserted through SQL can be
        // located.
        dm().department.close();
        dm().department.open();
        ASSERT_TRUE(dm().department.locate("s_caption", caption));
    }

    // Reads the type, s_type and id_parent of the department with this caption straight from the
    // server, not from the dataset.
    QVariantList stored(const QString& caption)
    {
        Query query(db.get());
        query.setSql("select type, s_type, id_parent from cmn_department.department where s_caption = :c");
        query.setParam("c", caption);
        query.open();
        return {query.field("type").asInt(), query.field("s_type").asString(), query.field("id_parent").asInt()};
    }

    TForm30* list = nullptr;
};

TEST_F(DepartmentTest, StoredKindIsShownAndWrittenBackUnchanged)
{
    const QString name = unique("Склад металла");
    exec("insert into cmn_department.department(s_caption, type, s_type) values(:c, 2, 'Склад сырья')",
         {{"c", name}});
    showRow(name);
    // Whatever the check box showed before, the window shows the stored kind.
    forms().Form31->showKind(-1);
    ModalScript script;
    script.expect<TForm31>([](TForm31* w) {
        EXPECT_TRUE(w->CheckBox1->isChecked());
        EXPECT_TRUE(w->type_combo->isEnabled());
        EXPECT_TRUE(w->Label3->isEnabled());
        EXPECT_EQ(w->type_combo->currentText(), "Склад сырья");
        w->Button1->click();
    });
    list->Button2->click();
    EXPECT_EQ(script.pendingSteps(), 0);
    // Pressing OK without edits writes back type 2, its text and parent 0 as they were stored.
    EXPECT_EQ(stored(name), (QVariantList{2, "Склад сырья", 0}));
}

TEST_F(DepartmentTest, UntickingTheWarehouseWritesNoKind)
{
    const QString name = unique("Бывший склад");
    exec("insert into cmn_department.department(s_caption, type, s_type) values(:c, 0, 'Склад ГП')", {{"c", name}});
    showRow(name);
    ModalScript script;
    script.expect<TForm31>([](TForm31* w) {
        // Unticking disables the kind combo and clears its choice; the save then writes -1 and an
        // empty text.
        w->CheckBox1->click();
        EXPECT_FALSE(w->type_combo->isEnabled());
        EXPECT_EQ(w->type_combo->currentIndex(), -1);
        w->Button1->click();
    });
    list->Button2->click();
    EXPECT_EQ(stored(name), (QVariantList{-1, "", 0}));
}

// A new department starts unticked. Ticking preselects 'Склад ГП', and index 1 is stored as type 1
// with the text 'Склад заготовок'. In these tests the stored type matches the combo index, and a
// cleared combo stores -1.
TEST_F(DepartmentTest, NewWarehouseTakesTheTickedKindAndTheChosenParent)
{
    const QString parent = unique("Цех");
    const long long parentId =
        exec("insert into cmn_department.department(s_caption) values(:c) returning id", {{"c", parent}});
    const QString name = unique("Склад цеха");
    ModalScript script;
    script.expect<TForm31>([&](TForm31* w) {
        EXPECT_FALSE(w->CheckBox1->isChecked());
        EXPECT_FALSE(w->type_combo->isEnabled());
        w->Edit1->setText(name);
        w->CheckBox1->click();
        EXPECT_EQ(w->type_combo->currentText(), "Склад ГП");
        w->type_combo->setCurrentIndex(1);
        EXPECT_TRUE(user_input::choose(w->p_department, parentId));
        w->Button1->click();
    });
    list->Button5->click();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_EQ(stored(name), (QVariantList{1, "Склад заготовок", int(parentId)}));
    // Listed under its parent's name.
    ASSERT_TRUE(dm().department.locate("s_caption", name));
    // The dataset's s_parent field carries the parent's caption.
    EXPECT_EQ(dm().department.field("s_parent").asString(), parent);
}

// A person row points at the department, so the server refuses the delete. The first dialog is the
// question, answered Yes, and the second is the server's error; both the row and the list stay as
// they were.
TEST_F(DepartmentTest, RefusedDeletionShowsTheServerMessageAndKeepsTheList)
{
    const QString name = unique("Занятый отдел");
    const long long id =
        exec("insert into cmn_department.department(s_caption) values(:c) returning id", {{"c", name}});
    exec("insert into cmn_contractor.person(s_caption, id_department) values(:c, :d)",
         {{"c", unique("Сотрудник")}, {"d", id}});
    showRow(name);
    const int rows = dm().department.recordCount();
    list->Button3->click();   // answered Yes
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].kind, ShownDialog::Error);
    EXPECT_FALSE(dialogs.shown()[1].text.isEmpty());
    EXPECT_EQ(count("select count(*) from cmn_department.department where id = :id", {{"id", id}}), 1);
    EXPECT_EQ(dm().department.recordCount(), rows);
}

TEST_F(DepartmentTest, PositionWithoutDepartmentGetsDepartmentZero)
{
    const QString name = unique("Наладчик");
    dm().staffpos.open();
    // The department lookup is cleared before the editor opens, so saving stores 0 in
    // id_department.
    forms().Form27->p_department->setKeyValue(-1);
    ModalScript script;
    script.expect<TForm27>([&](TForm27* w) {
        w->Edit1->setText(name);
        w->Edit2->setText("смена 'А'");
        w->Button1->click();
    });
    forms().Form26->Button1->click();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_EQ(scalar("select id_department::int from hrms_staffpos.staffpos where s_caption = :c", {{"c", name}}),
              QVariant(0LL));
    // The staffpos dataset and the editor's department lookup are closed, so later tests find them
    // closed.
    dm().staffpos.close();
    forms().Form27->cb_department.close();
}

}  // namespace

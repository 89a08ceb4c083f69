// The list and editor pattern shared by the reference books, shown on the operation types
// (TForm8, TForm9) and the roles (TForm32).
#include "refbooks_fixture.h"

#include "app/main_window.h"
#include "refbooks/department_list.h"
#include "refbooks/operation_type_editor.h"
#include "refbooks/operation_type_list.h"
#include "refbooks/role_list.h"
#include "support/user_input.h"
#include "technology/operation_editor.h"

#include <QTest>

namespace {

class ListPatternTest : public RefbooksTest {
protected:
    // The operation types list is in browse mode, with an empty filter and its dataset open;
    // TearDown closes it.
    void SetUp() override
    {
        RefbooksTest::SetUp();
        list = forms().Form8;
        list->restoreBrowsing();
        list->Edit1->clear();
        dm().operation_type.open();
    }
    void TearDown() override { dm().operation_type.close(); }

    // Three operation types "<tag> a", "<tag> b", "<tag> c", the list filtered to them.
    QString threeRows()
    {
        // The dataset is reopened before filtering, so the list sees the rows inserted through
        // SQL.
        const QString tag = unique("Шаблон");
        for (const char* suffix : {" a", " b", " c"})
            exec("insert into mnf_operation.operation_type(s_caption, s_description) values(:c, 'x')",
                 {{"c", tag + suffix}});
        dm().operation_type.close();
        dm().operation_type.open();
        list->Edit1->setText(tag);
        return tag;
    }

    TForm8* list = nullptr;
};

// The tag holds an apostrophe and is typed in lower case, yet both rows that start with it show.
// They are sorted by caption, so 'два' comes before 'один'. 'x' + tag contains the text but does
// not start with it, so it stays out. Clearing the box removes the filter.
TEST_F(ListPatternTest, FilterShowsRowsStartingWithTheTextIgnoringCaseAndApostrophes)
{
    const QString tag = unique("O'Фильтр");
    exec("insert into mnf_operation.operation_type(s_caption) values(:a), (:b), (:c)",
         {{"a", tag + " один"}, {"b", tag + " два"}, {"c", "x" + tag}});
    dm().operation_type.close();
    dm().operation_type.open();
    const int all = dm().operation_type.recordCount();

    list->Edit1->setText(tag.toLower());
    EXPECT_EQ(column(dm().operation_type, "s_caption"), (QStringList{tag + " два", tag + " один"}));
    EXPECT_EQ(list->grid->model()->rowCount(), 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    list->Edit1->clear();
    EXPECT_FALSE(dm().operation_type.filtered());
    EXPECT_EQ(dm().operation_type.recordCount(), all);
}

// The menu opens the department list with the focus on its filter box. Each typed text must keep
// its own row and lose the decoy: '_' or '%' read as SQL wildcards would match 'Бу …', and '*'
// read as a glob would match '_у …'. Every caption shown must start with the typed text.
TEST_F(ListPatternTest, TypedWildcardCharactersMatchThemselves)
{
    const QString tag = unique("Литерал");
    exec("insert into cmn_department.department(s_caption, id_parent) values(:a, 0), (:b, 0), (:c, 0), (:d, 0)",
         {{"a", "_у " + tag}, {"b", "Бу " + tag}, {"c", "% " + tag}, {"d", "* " + tag}});
    // Each typed text has a row of its own and a row its characters would reach as wildcards.
    const struct {
        QString typed, own, decoy;
    } cases[] = {
        {"_у", "_у " + tag, "Бу " + tag},
        {"%", "% " + tag, "Бу " + tag},
        {"*", "* " + tag, "_у " + tag},
    };
    ModalScript script;
    script.expect<TForm30>([&](TForm30* w) {
        QWidget* box = w->focusWidget();
        ASSERT_EQ(box, w->Edit1);
        for (const auto& c : cases) {
            user_input::type(box, c.typed);
            QStringList shown;
            for (int row = 0; row < w->grid->model()->rowCount(); ++row) shown << cell(w->grid, row, 0);
            EXPECT_TRUE(shown.contains(c.own)) << c.typed.toStdString();
            EXPECT_FALSE(shown.contains(c.decoy)) << c.typed.toStdString();
            QStringList strays;
            for (const QString& caption : shown)
                if (!caption.startsWith(c.typed)) strays << caption;
            EXPECT_EQ(strays, QStringList()) << c.typed.toStdString();
            // One Backspace per typed character empties the box for the next case.
            for (int i = 0; i < c.typed.size(); ++i) QTest::keyClick(box, Qt::Key_Backspace);
        }
        w->reject();
    });
    forms().Form1->N19->trigger();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("\n").toStdString();
    // The rows end with the tag, so like '%' + tag removes all four.
    exec("delete from cmn_department.department where s_caption like :t", {{"t", "%" + tag}});
}

TEST_F(ListPatternTest, FilterBoxMovesTheListAndSwallowsEditingKeys)
{
    // From the first of three rows, two Downs reach record 3 and an Up returns to 2. The grid's
    // current row is then 1, because grid rows count from 0 and record numbers from 1.
    threeRows();
    dm().operation_type.first();
    QTest::keyClick(list->Edit1, Qt::Key_Down);
    QTest::keyClick(list->Edit1, Qt::Key_Down);
    EXPECT_EQ(dm().operation_type.recNo(), 3);
    QTest::keyClick(list->Edit1, Qt::Key_Up);
    EXPECT_EQ(dm().operation_type.recNo(), 2);
    EXPECT_EQ(list->grid->currentIndex().row(), 1);

    // Typed characters and Backspace edit the box; Delete, Home, End and arrows do not.
    const QString text = list->Edit1->text();
    list->Edit1->setCursorPosition(0);
    // None of these keys changes the text or moves the cursor from 0.
    for (const auto key : {Qt::Key_Delete, Qt::Key_End, Qt::Key_Right, Qt::Key_Delete})
        QTest::keyClick(list->Edit1, key);
    EXPECT_EQ(list->Edit1->text(), text);
    EXPECT_EQ(list->Edit1->cursorPosition(), 0);
    list->Edit1->setCursorPosition(text.size());
    // Typing ' b' narrows the list to one row. Backspace leaves the tag plus a blank, which all
    // three rows start with.
    QTest::keyClicks(list->Edit1, " b");
    EXPECT_EQ(dm().operation_type.recordCount(), 1);
    QTest::keyClick(list->Edit1, Qt::Key_Backspace);
    EXPECT_EQ(list->Edit1->text(), text + " ");
    EXPECT_EQ(dm().operation_type.recordCount(), 3);
}

// The roles list needs at least two rows for Down and Up to move between records 1 and 2.
TEST_F(ListPatternTest, RolesListMovesWithUpAndDown)
{
    TForm32* roles = forms().Form32;
    dm().role.open();
    roles->Edit1->clear();
    ASSERT_GE(dm().role.recordCount(), 2);
    dm().role.first();
    QTest::keyClick(roles->Edit1, Qt::Key_Down);
    EXPECT_EQ(dm().role.recNo(), 2);
    QTest::keyClick(roles->Edit1, Qt::Key_Up);
    EXPECT_EQ(dm().role.recNo(), 1);
    dm().role.close();
}

TEST_F(ListPatternTest, AddStoresTheTextAsTypedApostropheIncluded)
{
    // The name carries quotes and an SQL fragment and is typed with blanks around it. It is found
    // by the bare name, so the caption is stored trimmed, while the description keeps its
    // apostrophe.
    const QString name = unique("Гибка 'угол' ); drop table x; --");
    ModalScript script;
    script.expect<TForm9>([&](TForm9* w) {
        EXPECT_EQ(w->Edit1->text(), "");
        w->Edit1->setText("  " + name + " ");
        w->Edit2->setText("О'Нил");
        w->Button1->click();
    });
    list->Button1->click();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(scalar("select s_description from mnf_operation.operation_type where s_caption = :c", {{"c", name}}),
              QVariant("О'Нил"));
    // The list was re-read and shows the new row.
    EXPECT_TRUE(dm().operation_type.locate("s_caption", name));
}

// Double-clicking record 2 opens the editor on 'tag b'. Saving updates that same id, and the tag
// still matches three rows, so nothing was inserted; the dataset stays on record 2.
TEST_F(ListPatternTest, ChangeUpdatesTheRowInPlaceAndKeepsThePosition)
{
    const QString tag = threeRows();
    dm().operation_type.setRecNo(2);
    const long long id = dm().operation_type.field("id").asInt64();
    ModalScript script;
    script.expect<TForm9>([&](TForm9* w) {
        EXPECT_EQ(w->Edit1->text(), tag + " b");
        EXPECT_EQ(w->Edit2->text(), "x");
        w->Edit1->setText(tag + " b2");
        w->Button1->click();
    });
    emit list->grid->rowDoubleClicked();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_EQ(scalar("select s_caption from mnf_operation.operation_type where id = :id", {{"id", id}}),
              QVariant(tag + " b2"));
    EXPECT_EQ(count("select count(*) from mnf_operation.operation_type where s_caption like :t",
                    {{"t", tag + "%"}}),
              3);
    EXPECT_EQ(dm().operation_type.recNo(), 2);
}

// Answering No leaves all three rows and the position unchanged. Answering Yes deletes 'tag b',
// and record 2 is then 'tag c'.
TEST_F(ListPatternTest, DeleteAsksAndKeepsTheRowNumber)
{
    const QString tag = threeRows();
    dm().operation_type.setRecNo(2);

    dialogs.answer(QMessageBox::No);
    list->Button3->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, "Удаление");
    EXPECT_EQ(dialogs.shown()[0].text, "Удалить строку?");
    EXPECT_EQ(dm().operation_type.recordCount(), 3);
    EXPECT_EQ(dm().operation_type.recNo(), 2);

    dialogs.answer(QMessageBox::Yes);
    list->Button3->click();
    EXPECT_EQ(column(dm().operation_type, "s_caption"), (QStringList{tag + " a", tag + " c"}));
    EXPECT_EQ(dm().operation_type.recNo(), 2);
    EXPECT_EQ(dm().operation_type.field("s_caption").asString(), tag + " c");
}

// A caption made only of blanks counts as empty. One error box appears, the editor stays open
// until Button2, and the table's row count is unchanged.
TEST_F(ListPatternTest, EmptyRequiredBoxIsRefusedAndTheEditorStaysOpen)
{
    const long long before = count("select count(*) from mnf_operation.operation_type");
    ModalScript script;
    script.expect<TForm9>([&](TForm9* w) {
        w->Edit1->setText("   ");
        w->Button1->click();
        EXPECT_TRUE(w->isVisible());
        w->Button2->click();
    });
    list->Button1->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ShownDialog::Error);
    EXPECT_EQ(dialogs.shown()[0].caption, "Ошибка");
    EXPECT_EQ(dialogs.shown()[0].text, "Все поля должны быть заполнены!");
    EXPECT_EQ(count("select count(*) from mnf_operation.operation_type"), before);
}

// The stored caption has two blanks on each side. Picking mode 1 hides Button1 and turns Button2
// into 'Выбрать', which hands the trimmed caption and the id to TForm10.
TEST_F(ListPatternTest, PickerWritesTheTrimmedTypeIntoTheOperationEditor)
{
    const QString tag = unique("Выбор");
    const long long id = exec("insert into mnf_operation.operation_type(s_caption) values(:c) returning id",
                              {{"c", "  " + tag + "  "}});
    dm().operation_type.close();
    dm().operation_type.open();
    TForm10* opener = forms().Form10;
    opener->EditType->clear();
    opener->type_id = 0;

    list->preparePicker(1);
    EXPECT_FALSE(list->Button1->isVisibleTo(list));
    EXPECT_EQ(list->Button2->text(), "Выбрать");
    ModalScript script;
    script.expect<TForm8>([&](TForm8* w) {
        w->Edit1->setText("  " + tag);
        w->Button2->click();
    });
    EXPECT_EQ(showModal(list), QDialog::Accepted);
    EXPECT_EQ(opener->EditType->text(), tag);
    EXPECT_EQ(opener->type_id, id);

    // "Выход" hands nothing over.
    opener->EditType->setText("прежний");
    // Button4 closes the list as rejected, and the opener keeps its text.
    script.expect<TForm8>([](TForm8* w) { w->Button4->click(); });
    EXPECT_EQ(showModal(list), QDialog::Rejected);
    EXPECT_EQ(opener->EditType->text(), "прежний");
    // Puts the list back in browse mode for later tests.
    list->restoreBrowsing();
}

}  // namespace

// A change or deletion acts on the row as the list showed it: another workstation's change or
// deletion in between is refused with the error box, the list is read again, the row keeps
// the other workstation's values and an open editor keeps the typed ones.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/contractor_list.h"
#include "refbooks/nomenclature_list.h"
#include "refbooks/operation_type_list.h"
#include "refbooks/position_list.h"
#include "refbooks/ref_editor.h"

#include <QTest>
#include <functional>

namespace {

// The tests check only that the error text starts with this, using startsWith.
const QString kRowChanged = QStringLiteral("Запись изменена или удалена другим пользователем");

// Each Book entry describes one reference book to run through the same checks. The list is held as
// a function, so the form is looked up only when the test calls it.
struct Book {
    const char* name;
    std::function<RefBookList*()> list;
    QString table;
    QString insert;   // :c is the caption; returns the id
    QString box;      // the editor's caption box
};

const QList<Book>& books()
{
    // This is built on first use and holds four books. The nomenclature and position inserts need
    // a department, so they take the lowest department id.
    static const QList<Book> all = {
        {"contractor", [] { return static_cast<RefBookList*>(forms().Form34); }, "cmn_contractor.jur_person",
         "insert into cmn_contractor.jur_person(s_caption, s_full_caption) values (:c, :c) returning id", "Edit1"},
        {"operation type", [] { return static_cast<RefBookList*>(forms().Form8); }, "mnf_operation.operation_type",
         "insert into mnf_operation.operation_type(s_caption) values (:c) returning id", "Edit1"},
        {"nomenclature", [] { return static_cast<RefBookList*>(forms().Form28); },
         "cmn_inventory_items.nomenclature",
         "insert into cmn_inventory_items.nomenclature(s_caption, id_department) "
         "values (:c, (select min(id) from cmn_department.department)) returning id",
         "Edit1"},
        {"position", [] { return static_cast<RefBookList*>(forms().Form26); }, "hrms_staffpos.staffpos",
         "insert into hrms_staffpos.staffpos(s_caption, id_department) "
         "values (:c, (select min(id) from cmn_department.department)) returning id",
         "Edit1"},
    };
    return all;
}

// What the other workstation does to the row after the list was read.
enum class Other { Changes, Deletes };

class RowVersionTest : public RefbooksTest {
protected:
    // A row of the book, read into its list and made current there.
    long long prepare(const Book& book, RefBookList*& list)
    {
        // The filter is cleared and Tag set to 0, then a row with a unique caption is inserted.
        // The dataset is reopened so the row is listed and becomes current; the caption is kept
        // for the later checks.
        list = book.list();
        list->Edit1->clear();
        list->Tag = 0;
        caption = unique(book.name);
        const long long id = exec(book.insert, {{"c", caption}});
        list->dataset().close();
        list->dataset().open();
        EXPECT_TRUE(list->dataset().locate("id", id));
        return id;
    }

    void actAsOther(const Book& book, Other other, long long id)
    {
        // The change appends " другой" to the caption, which is the value expectOthersRow looks
        // for.
        if (other == Other::Changes)
            exec("update " + book.table + " set s_caption = s_caption || ' другой' where id = :id", {{"id", id}});
        else
            exec("delete from " + book.table + " where id = :id", {{"id", id}});
    }

    // The row as the database and the re-read list hold it: the other workstation's caption,
    // or no row at all.
    void expectOthersRow(const Book& book, Other other, long long id, RefBookList* list)
    {
        // When the row has been deleted, scalar returns an invalid QVariant.
        const QVariant stored = scalar("select s_caption from " + book.table + " where id = :id", {{"id", id}});
        Query& rows = list->dataset();
        // locate also makes the row current when it finds it.
        const bool listed = rows.locate("id", id);
        if (other == Other::Changes) {
            EXPECT_EQ(stored.toString(), caption + " другой");
            EXPECT_TRUE(listed);
            if (listed) {
                EXPECT_EQ(rows.field("s_caption").asString(), caption + " другой");
            }
        } else {
            EXPECT_FALSE(stored.isValid());
            EXPECT_FALSE(listed);
        }
    }

    QString caption;
};

TEST_F(RowVersionTest, SaveOfARowChangedOrDeletedMeanwhileIsRefusedAndTheEditorKeepsTheTypedValues)
{
    // Every book is run with both kinds of interference, which gives eight runs, each labelled by
    // its trace.
    for (const Book& book : books()) {
        for (const Other other : {Other::Changes, Other::Deletes}) {
            SCOPED_TRACE(std::string(book.name) + (other == Other::Changes ? " changed" : " deleted"));
            dialogs.clear();
            RefBookList* list = nullptr;
            const long long id = prepare(book, list);
            ModalScript script;
            bool stayedOpen = false;
            QString kept;
            script.expect<RefBookEditor>([&](RefBookEditor* w) {
                // The other workstation acts only after the list has read the row and the editor
                // has opened with it.
                actAsOther(book, other, id);
                auto* box = w->findChild<QLineEdit*>(book.box);
                ASSERT_NE(box, nullptr);
                user_input::typeInto(box, caption + " мой");
                QTest::mouseClick(w->Button1, Qt::LeftButton);
                // Both values are captured inside the step, because the checks after click() run
                // only once the modal editor has closed.
                stayedOpen = w->isVisible();
                kept = box->text();
            });
            // The change button opens the editor modally, and the script step runs while it is
            // shown.
            list->changeButton->click();
            EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(kept, caption + " мой");
            // Only the error box should appear, since the editor raises no confirmation.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown().first().text.startsWith(kRowChanged))
                << dialogs.shown().first().text.toStdString();
            expectOthersRow(book, other, id, list);
            // This closes the dataset that prepare opened, before the next run.
            list->dataset().close();
        }
    }
}

TEST_F(RowVersionTest, DeletionOfARowChangedOrDeletedMeanwhileIsRefused)
{
    for (const Book& book : books()) {
        for (const Other other : {Other::Changes, Other::Deletes}) {
            SCOPED_TRACE(std::string(book.name) + (other == Other::Changes ? " changed" : " deleted"));
            dialogs.clear();
            RefBookList* list = nullptr;
            const long long id = prepare(book, list);
            // Here the interference comes before the deletion is asked for, with no editor
            // involved.
            actAsOther(book, other, id);
            list->deleteButton->click();   // "Удалить строку?" is answered Yes
            // Two boxes are expected: the confirmation first, then the refusal.
            ASSERT_EQ(dialogs.shown().size(), 2);
            EXPECT_TRUE(dialogs.shown().at(1).text.startsWith(kRowChanged)) << dialogs.shown().at(1).text.toStdString();
            expectOthersRow(book, other, id, list);
            list->dataset().close();
        }
    }
}

TEST_F(RowVersionTest, AnUnchangedRowIsSavedAndDeleted)
{
    // This is the contractor book, whose typed caption is checked in s_full_caption.
    const Book& book = books().first();
    RefBookList* list = nullptr;
    const long long id = prepare(book, list);
    ModalScript script;
    script.expect<RefBookEditor>([&](RefBookEditor* w) {
        user_input::typeInto(w->findChild<QLineEdit*>(book.box), caption + " мой");
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    list->changeButton->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
    EXPECT_EQ(scalar("select s_full_caption from " + book.table + " where id = :id", {{"id", id}}).toString(),
              caption + " мой");

    // The save's own change is the row as the list read it again.
    ASSERT_TRUE(list->dataset().locate("id", id));
    // The row read again after the save is deleted without any refusal.
    list->deleteButton->click();
    EXPECT_EQ(count("select count(*) from " + book.table + " where id = :id", {{"id", id}}), 0);
    list->dataset().close();
}

}  // namespace

// A save that waits for another workstation's row lock shows "Выполняется запрос…" with
// "Отменить": the cancel stops the statement on the server and leaves the editor open with
// the typed values and nothing stored; once the lock is gone the same save stores the row once.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/contractor_editor.h"
#include "refbooks/contractor_list.h"
#include "widgets/wait_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

WaitBox* shownWaitBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<WaitBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

class ServerWaitTest : public RefbooksTest {};

TEST_F(ServerWaitTest, SaveWaitingForARowLockShowsTheWaitBoxWhoseCancelKeepsTheTypedValues)
{
    const QString name = unique("ООО Под замком");
    const long long id = exec("insert into cmn_contractor.jur_person(s_caption, s_full_caption) values (:c, :c) "
                              "returning id",
                              {{"c", name}});
    TForm34* list = forms().Form34;
    list->Edit1->clear();
    list->Tag = 0;
    dm().jur_person.close();
    dm().jur_person.open();
    ASSERT_TRUE(dm().jur_person.locate("id", id));

    // Another workstation holds the row.
    auto holder = test_db::open();
    holder->execSimple("BEGIN");
    Query lock(holder.get());
    lock.setSql("select id from cmn_contractor.jur_person where id = :id for update");
    lock.setParam("id", id);
    lock.open();

    const QString typed = name + " новое";
    DialogsRecorder dialogs;
    ModalScript script;
    qint64 boxAfter = -1;
    qint64 saveReturnedAfter = -1;
    bool stayedOpen = false;
    QString kept;
    long long storedMeanwhile = -1;
    int boxesAfterCancel = -1;
    script.expect<TForm14>([&](TForm14* w) {
        user_input::typeInto(w->Edit1, typed);
        // The user presses "Отменить" as soon as the box shows.
        QElapsedTimer clock;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (WaitBox* box = shownWaitBox()) {
                watcher.stop();
                boxAfter = clock.elapsed();
                EXPECT_EQ(box->text->text(), "Выполняется запрос…");
                QTest::mouseClick(box->cancelButton, Qt::LeftButton);
            }
        });
        watcher.start();
        clock.start();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        saveReturnedAfter = clock.elapsed();
        watcher.stop();
        stayedOpen = w->isVisible();
        kept = w->Edit1->text();
        storedMeanwhile = count("select count(*) from cmn_contractor.jur_person where s_full_caption = :t",
                                {{"t", typed}});
        boxesAfterCancel = static_cast<int>(dialogs.shown().size());

        // The other workstation lets go: the same save goes through.
        holder->execSimple("ROLLBACK");
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
    std::printf("the wait box showed %lld ms after Записать; the cancelled save returned after %lld ms\n", boxAfter,
                saveReturnedAfter);
    EXPECT_GE(boxAfter, 450);
    EXPECT_LT(saveReturnedAfter, boxAfter + 2000);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, typed);
    EXPECT_EQ(storedMeanwhile, 0);
    // The cancel is reported once, in an error box.
    ASSERT_EQ(boxesAfterCancel, 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.shown().first().kind, ShownDialog::Error);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(shownWaitBox(), nullptr);
    EXPECT_EQ(count("select count(*) from cmn_contractor.jur_person where s_full_caption = :t", {{"t", typed}}), 1);
    EXPECT_EQ(scalar("select s_full_caption from cmn_contractor.jur_person where id = :id", {{"id", id}}),
              QVariant(typed));
    dm().jur_person.close();
}

}  // namespace

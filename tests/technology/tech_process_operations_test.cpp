/*
 * Checks the TForm33 window that the list's Button2 opens for an existing tech process and its
 * Button1 opens for a new one. It covers exit (Button4) and save (Button5), the message boxes they
 * raise and what ends up in mnf_proc_tech.proc_tech. Each test builds its records through the
 * fixture and positions dm->proc_tech with select. It queues message box answers in a
 * DialogsRecorder before the window opens, then drives the window from a ModalScript step that
 * runs while the window is shown. Once the window is gone, the tests compare the recorded boxes,
 * the stored columns and the list's current row.
 */
#include "technology_fixture.h"
#include "support/user_input.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

namespace {

using TechProcessHeader = TechnologyTest;

// Opens the tech process through "Изменить" of the list and runs `step` in its window.
template <class Step>
void inOperationsWindow(TForm4* list, Step step)
{
    // The step has to be registered before the click that opens the window, since the script runs
    // it while that window is shown.
    ModalScript script;
    script.expect<TForm33>(step);
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    // Exactly one scripted window may appear, so a step that opened a further window would fail
    // here.
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(TechProcessHeader, ExitAndSaveCheckTheHeaderForChanges)
{
    // One table row holds the text for Edit3, the button to press as a pointer to member, the
    // answer to queue if any, the expected box texts, and whether the header is saved and the
    // window closed.
    struct Case {
        const char* name;
        QString typed;                       // the name field's text ("=" keeps it)
        QPushButton* TForm33::*button;
        // Left empty where no question is expected, so nothing is queued for those rows.
        std::optional<QMessageBox::StandardButton> answer;
        QStringList texts;                   // boxes shown
        bool saved;
        bool closed;
    };
    const QString error = "Все поля должны быть заполнены.";
    const QString question = "Сохранить изменения?";
    // Exit closes the window in every row, even after the error box for a blank name, while save
    // keeps it open. "   " counts as empty like "". The "exit, Yes" row types a trailing space,
    // yet the stored caption is expected without it.
    const Case cases[] = {
        {"unchanged exit", "=", &TForm33::Button4, {}, {}, false, true},
        {"exit, No", "Новое имя", &TForm33::Button4, QMessageBox::No, {question}, false, true},
        {"exit, Yes", "Новое имя ", &TForm33::Button4, QMessageBox::Yes, {question}, true, true},
        {"exit, empty name", "   ", &TForm33::Button4, {}, {error}, false, true},
        {"save, Yes", "Новое имя", &TForm33::Button5, QMessageBox::Yes, {question}, true, false},
        {"save, empty name", "", &TForm33::Button5, {}, {error}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh record, so a name saved by one row cannot show up in the next.
        const QString name = unique("ТП-заг-");
        const long long pt = newTechProcessWithItems(name);
        select(pt);
        DialogsRecorder boxes;
        if (c.answer) boxes.answer(*c.answer);
        inOperationsWindow(list, [&](TForm33* w) {
            // "=" keeps the loaded name, so the window sees no change and "unchanged exit" expects
            // no box at all.
            const QString typed = c.typed == "=" ? w->Edit3->text() : c.typed;
            w->Edit3->setText(typed);
            (w->*c.button)->click();
            EXPECT_EQ(w->isVisible(), !c.closed);
            // saved_caption is expected to follow the text exactly as typed, trailing space
            // included, after a saved change, and to stay at the loaded name otherwise.
            EXPECT_EQ(w->saved_caption, c.saved ? typed : name);
            // After save the window is still open and must be closed here so the modal step can
            // end.
            w->close();
        });
        EXPECT_EQ(boxes.texts(), c.texts);
        if (!c.texts.isEmpty()) {
            // Every row records at most one box, and the caption is what tells the question box
            // from the error box.
            EXPECT_EQ(boxes.shown()[0].caption, c.texts[0] == question ? "Сохраннение" : "Ошибка");
        }
        EXPECT_EQ(scalarText("select s_caption from mnf_proc_tech.proc_tech where id=:id", pt),
                  c.saved ? QString("Новое имя") : name);
        // The list is back on the tech process, with its fresh name.
        EXPECT_EQ(dm->proc_tech.field("id").asInt64(), pt);
        EXPECT_EQ(dm->proc_tech.field("s_caption").asString(), c.saved ? QString("Новое имя") : name);
    }
}

// Sets the product the way the items picker leaves it, with both the text and ii_id, and checks
// that the id is what gets stored.
TEST_F(TechProcessHeader, ProductAndMaterialChangesAreSavedWithTheirIds)
{
    const long long pt = newTechProcessWithItems(unique("ТП-изд-"));
    const QString otherProduct = unique("Изд-друг-");
    const long long otherId = newItem(otherProduct, 0);
    select(pt);
    DialogsRecorder boxes;
    inOperationsWindow(list, [&](TForm33* w) {
        // As the items picker in mode 2 leaves it.
        w->Edit2->setText(otherProduct);
        // The cast narrows the long long id into the window's int field.
        w->ii_id = static_cast<int>(otherId);
        // Save raises the single question recorded below, and the exit after it raises none.
        w->Button5->click();
        w->Button4->click();
    });
    EXPECT_EQ(boxes.texts(), QStringList{"Сохранить изменения?"});
    EXPECT_EQ(scalarText("select id_inventory_items from mnf_proc_tech.proc_tech where id=:id", pt),
              QString::number(otherId));
    // The material column keeps the fixture's material because only the product changed.
    EXPECT_EQ(scalarText("select id_gds from mnf_proc_tech.proc_tech where id=:id", pt), QString::number(material));
}

TEST_F(TechProcessHeader, RefusedSaveStaysUnsavedAndAsksAgain)
{
    const QString name = unique("ТП-отказ-");
    const long long pt = newTechProcessWithItems(name);
    select(pt);
    DialogsRecorder boxes;
    // Answers are consumed in order: Yes for the save question, Ok for the error box from the
    // failed write, and No for the question asked again on exit.
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Ok);
    boxes.answer(QMessageBox::No);
    inOperationsWindow(list, [&](TForm33* w) {
        w->Edit3->setText(QString(300, QChar(u'я')));   // longer than the column
        w->Button5->click();
        // A failed save keeps the window open and leaves saved_caption at the loaded name.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->saved_caption, name);
        w->Button4->click();                          // still a change: asked again
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[1].kind, ShownDialog::Error);
    // The database error is expected to name the column limit of 254, and the actual text is
    // printed when it does not.
    EXPECT_TRUE(boxes.shown()[1].text.contains("254")) << boxes.shown()[1].text.toStdString();
    EXPECT_EQ(boxes.shown()[2].text, "Сохранить изменения?");
    // Since the last answer is No, the over-long name never reaches the table.
    EXPECT_EQ(scalarText("select s_caption from mnf_proc_tech.proc_tech where id=:id", pt), name);
}

using NewTechProcess = TechnologyTest;

TEST_F(NewTechProcess, EachSaveGetsItsOwnNumberAndItsOwnEmptyOperationList)
{
    // This ensures the table has at least one row, so max(id) below is not null.
    newTechProcessWithItems(unique("ТП-база-"));
    // Another client's tech process with a larger number than the next new one gets.
    const long long other = sqltest::insertId(
        *db, "insert into mnf_proc_tech.proc_tech(id, s_caption) "
             "select max(id) + 1000000, :c from mnf_proc_tech.proc_tech returning id",
        {{"c", unique("ТП-чужой-")}});
    QList<long long> numbers;
    // Two rounds check that the second new record neither reuses the first one's number nor shows
    // its operation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The apostrophe has to survive saving, because the caption check below compares the text
        // exactly.
        const QString name = unique("ТП-нов-'кавычка'-");
        DialogsRecorder boxes;
        ModalScript script;
        script.expect<TForm33>([&](TForm33* w) {
            // Tag 1 and a title without a number mark a not yet saved record; after save, Tag is
            // expected to be 0 and the title to carry pt_id.
            EXPECT_EQ(w->Tag, 1);
            EXPECT_EQ(w->GroupBox1->title(), "Техпроцесс № ");
            EXPECT_TRUE(w->Edit2->text().isEmpty() && w->Edit3->text().isEmpty() && w->Edit4->text().isEmpty());
            // Before the first save there is no record whose operations could be listed.
            EXPECT_FALSE(dm->operation.isOpen());
            EXPECT_TRUE(w->DBText1->text().isEmpty());
            w->Edit2->setText(productMarka);
            w->ii_id = static_cast<int>(product);
            w->Edit4->setText(materialMarka);
            w->gds_id = static_cast<int>(material);
            w->Edit3->setText(name);
            // Save asks the first question, inserts the record, and opens an empty operation list
            // located on it.
            w->Button5->click();
            numbers << w->pt_id;
            EXPECT_EQ(w->Tag, 0);
            EXPECT_EQ(w->GroupBox1->title(), QStringLiteral("Техпроцесс № %1").arg(w->pt_id));
            EXPECT_TRUE(dm->operation.isOpen());
            EXPECT_TRUE(dm->operation.isEmpty());
            EXPECT_TRUE(dm->proc_tech.locate("id", w->pt_id));
            // An operation for this one, which the next one must not show.
            w->Button1->click();
            // Changing the name after the save makes exit ask the second question.
            w->Edit3->setText(name + "!");
            w->Button4->click();
        });
        // Registered second because the editor opens from Button1 inside the window step; it is
        // expected to come up with order number 1 filled in.
        script.expect<TForm10>([](TForm10* e) {
            EXPECT_EQ(e->Edit1->text(), "1");
            e->EditType->setText("Резка");
            e->type_id = 1;
            user_input::choose(e->cb_operation_state, 1);
            e->Edit2->setText("5");
            e->Button1->click();
        });
        list->Button1->click();
        EXPECT_TRUE(script.failures().isEmpty());
        EXPECT_EQ(boxes.texts(), (QStringList{"Сохранить изменения?", "Сохранить изменения?"}));
        ASSERT_EQ(numbers.size(), round + 1);
        EXPECT_EQ(scalarText("select s_caption from mnf_proc_tech.proc_tech where id=:id", numbers.last()),
                  name + "!");
        // Exactly one operation belongs to the record of this round, namely the one added in it.
        EXPECT_EQ(scalarText("select count(*) from mnf_operation.operation where id_proc_tech=:id", numbers.last()),
                  "1");
        // Closing the window leaves both operation datasets closed before the next round starts.
        EXPECT_FALSE(operations->full_price.isOpen());
        EXPECT_FALSE(dm->operation.isOpen());
    }
    EXPECT_NE(numbers[0], numbers[1]);
    // The new numbers must not collide with the other client's id, even though that id was above
    // every id when it was inserted.
    EXPECT_FALSE(numbers.contains(other));
    sqltest::exec(*db, "delete from mnf_proc_tech.proc_tech where id=:id", {{"id", other}});
}

// With a product but no material, Button1 shows a message instead of opening the operation editor.
TEST_F(NewTechProcess, OperationsNeedAProductAndAMaterial)
{
    DialogsRecorder boxes;
    ModalScript script;
    script.expect<TForm33>([](TForm33* w) {
        w->Edit2->setText("что-то");
        w->ii_id = 1;
        w->Button1->click();
        w->close();
    });
    list->Button1->click();
    EXPECT_EQ(script.shown().size(), 1);   // no operation editor
    EXPECT_EQ(boxes.texts(), QStringList{"Необходимо выбрать издение и материал."});
}

}  // namespace

// The shift record editor's openings, modes, lookups and pickers: a new record by requisition
// line (from the journal's "Добавить") and by product, what a new choice forgets, a picker
// left without a pick, and the opening for a change.
#include "shift_record_fixture.h"
#include "support/user_input.h"

#include "app/main_window.h"
#include "refbooks/worker_editor.h"
#include "support/list_modes.h"

#include "widgets/date_picker.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/edits.h"
#include "widgets/lookup_combo.h"
#include "widgets/show_modal.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Takes all its state and helpers from ShiftRecordTest unchanged.
class ShiftRecordEditorTest : public ShiftRecordTest {};

TEST_F(ShiftRecordEditorTest, NewRecordByRequisitionLineFromTheJournal)
{
    const QDate day(2043, 3, 14);
    // The editor takes the journal's day as the new record's date.
    journal->DateT->setDate(day);
    ModalScript script;
    DialogsRecorder dialogs;
    int stored = 0;
    script.expect<TForm11>([&](TForm11* w) {
        EXPECT_EQ(w->windowTitle(), "Заведение новой позиции");
        EXPECT_EQ(w->DTimeP->date(), day);
        EXPECT_EQ(w->Edit4->text(), "0");
        // Switching to requisition mode relabels the first lookup and leaves the line lookup
        // empty.
        w->RG1ByRequisition->click();
        EXPECT_EQ(w->Label1->text(), "Заявка");
        EXPECT_EQ(w->LCB_id_doc_item->count(), 0);   // no line before a requisition
        ASSERT_TRUE(user_input::choose(w->LCB_id_doc, doc));
        // Choosing the requisition fills the line lookup with that requisition's two lines.
        EXPECT_EQ(w->LCB_id_doc_item->count(), 2);   // the lines of this requisition only
        ASSERT_TRUE(user_input::choose(w->LCB_id_doc_item, linePlain));
        // Choosing the line sets the quantity to 40 and enables the worker button.
        EXPECT_EQ(w->Edit3->text(), "40");
        EXPECT_TRUE(w->Button3->isEnabled());
        EXPECT_FALSE(w->Button4->isEnabled());      // the operation follows the worker

        // The pick is queued before the click because the picker runs modal inside it.
        pickPersonNext(script, kWorker, QStringLiteral("Попов Д. С."));
        w->Button3->click();
        EXPECT_EQ(w->Edit1->text(), "Попов Д. С.");
        EXPECT_TRUE(w->Button4->isEnabled());
        pickOperationNext(script, kCutting);
        w->Button4->click();
        // The operation pick fills the caption and the prices, shown with a decimal comma: 12,5
        // here, stored below as 12.5000 in cena.
        EXPECT_EQ(w->Edit2->text(), "Стеллаж СТ-1800; Резка; Заготовки");
        EXPECT_EQ(w->Edit7->text(), "12,5");
        EXPECT_EQ(w->Edit8->text(), "12,5");
        EXPECT_EQ(w->Edit5->text(), "500");
        EXPECT_FALSE(w->Edit5->isEnabled());        // no paint operation
        // Eight hours, which the time sheet later shows in the worker's cell for the day.
        w->Edit6->setText("8");
        // Saving sets id_smena, shows it in Label10, locks the header and save button, and enables
        // Button5 to Button9.
        w->Button1->click();
        stored = w->id_smena;
        EXPECT_EQ(w->Label10->text(), QString::number(stored));
        EXPECT_FALSE(w->Button1->isEnabled());
        EXPECT_FALSE(w->GroupBox1->isEnabled());
        for (QPushButton* b : {w->Button5, w->Button6, w->Button7, w->Button8, w->Button9}) EXPECT_TRUE(b->isEnabled());
        w->Button2->click();
    });
    journal->Button1Click();

    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("; ").toStdString();
    ASSERT_NE(stored, 0);
    // The saved row as one pipe-joined string: worker 5, operation 1, price 12.5000, quantity 40,
    // the journal's day, shift 1, "no", the requisition, line and product keys, and vvod of today.
    const auto row = sqltest::scalar(*db,
                                     "select format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', w_id, i_id, o_id, "
                                     "cena, kol_vo, brak, data, smena, color, time, ok, id_doc, id_doc_item, "
                                     "id_gds_use, date(vvod) = current_date) from accounts_dep.smena where id = :id",
                                     {{"id", stored}})
                         .toString();
    EXPECT_EQ(row, QString("5|1|1|12.5000|40|0|2043-03-14|1|0|8|no|%1|%2|%3|t").arg(doc).arg(linePlain).arg(product));
    EXPECT_EQ(cell(kWorker, day), 8);
    // Closing the editor unlocks the header and save button again for the next opening.
    EXPECT_TRUE(editor->GroupBox1->isEnabled());   // unlocked for the next opening
    EXPECT_TRUE(editor->Button1->isEnabled());
}

TEST_F(ShiftRecordEditorTest, NewRecordByProductTakesItsColour)
{
    // The product is then asked for in light grey only (one row of the product list).
    sqltest::exec(*db, "delete from mnf_doc.doc_item where id = :l", {{"l", linePlain}});
    DialogsRecorder dialogs;
    showEditor();
    editor->openForNewRecord(QDate(2043, 3, 15));
    // In product mode the first lookup lists products and the second lists the lines of the chosen
    // product.
    editor->RG1ByProduct->click();
    EXPECT_EQ(editor->Label1->text(), "Продукция");
    ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, product));
    ASSERT_TRUE(user_input::choose(editor->LCB_id_doc_item, lineGrey));
    // The line's quantity, 10, is offered first; it is overwritten with 2,5 before saving and
    // stored as 2.5.
    EXPECT_EQ(editor->Edit3->text(), "10");
    ModalScript script;
    pickPersonNext(script, kWorker, QStringLiteral("Попов Д. С."));
    pickOperationNext(script, kCutting);
    editor->Button3->click();
    editor->Button4->click();
    editor->Edit3->setText("2,5");
    editor->Button1->click();

    ASSERT_NE(editor->id_smena, 0) << dialogs.texts().join("; ").toStdString();
    // The colour stored is the light grey of the chosen line.
    EXPECT_EQ(column(editor->id_smena, "color").toInt(), kLightGrey);
    EXPECT_EQ(column(editor->id_smena, "id_gds_use").toString(), QString::number(product));
    EXPECT_EQ(column(editor->id_smena, "id_doc_item").toString(), QString::number(lineGrey));
    EXPECT_EQ(column(editor->id_smena, "kol_vo").toString(), "2.5");
    editor->Button2->click();
}

// Another requisition or line means the worker and the operation are chosen again.
TEST_F(ShiftRecordEditorTest, NewChoiceOfRequisitionOrLineForgetsWorkerAndOperation)
{
    // Both passes clear the worker, the operation and p_id; a new requisition also clears the line
    // choice, a new line keeps it.
    for (bool changeRequisition : {true, false}) {
        // fillNewRecord leaves worker and operation chosen, as the two ASSERTs check.
        fillNewRecord(linePlain, QDate(2043, 3, 16));
        ASSERT_NE(editor->w_id, 0);
        ASSERT_NE(editor->o_id, 0);
        if (changeRequisition)
            user_input::choose(editor->LCB_id_doc, doc);
        else
            user_input::choose(editor->LCB_id_doc_item, lineGrey);
        EXPECT_TRUE(editor->Edit1->text().isEmpty());
        EXPECT_TRUE(editor->Edit2->text().isEmpty());
        EXPECT_EQ(editor->w_id, 0);
        EXPECT_EQ(editor->o_id, 0);
        EXPECT_EQ(editor->p_id, 0);
        EXPECT_EQ(editor->LCB_id_doc_item->hasChoice(), !changeRequisition);
        // Closed so that the next pass opens a fresh record.
        editor->Button2->click();
    }
}

TEST_F(ShiftRecordEditorTest, PickersLeftWithoutAPickChangeNothing)
{
    fillNewRecord(linePlain, QDate(2043, 3, 16));
    ModalScript script;
    // Escape in both pickers, queued in the order of the clicks: worker first, then operation.
    script.expect<TForm5>([](TForm5* w) { list_modes::press(w, Qt::Key_Escape); });
    script.expect<TForm4>([](TForm4* w) { list_modes::press(w, Qt::Key_Escape); });
    editor->Button3->click();
    editor->Button4->click();
    EXPECT_EQ(editor->Edit1->text(), "Попов Д. С.");
    EXPECT_EQ(editor->Edit2->text(), "Стеллаж СТ-1800; Резка; Заготовки");
    EXPECT_EQ(editor->w_id, kWorker);
    EXPECT_EQ(editor->o_id, kCutting);
    EXPECT_TRUE(script.failures().isEmpty());
    editor->Button2->click();
}

// The personnel and tech process lists used from the menu first: a filter typed there does
// not follow them into the editor's pickers, Enter finishes each pick, and the menu then
// finds both lists browsing again.
TEST_F(ShiftRecordEditorTest, PickersAfterBrowsingFinishWithEnterAndLeaveTheListsBrowsing)
{
    TForm1* menu = forms().Form1;
    // Types a filter into a list window, then leaves it with Escape.
    const auto typeAndLeave = [](QDialog* w) {
        list_modes::type(w, QStringLiteral("Яяя"));
        list_modes::press(w, Qt::Key_Escape);
    };
    {
        ModalScript browse;
        browse.expect<TForm5>(typeAndLeave);
        browse.expect<TForm4>(typeAndLeave);
        menu->N1->trigger();
        menu->N4->trigger();
        EXPECT_EQ(browse.pendingSteps(), 0);
    }

    showEditor();
    editor->openForNewRecord(QDate(2043, 3, 18));
    editor->RG1ByRequisition->click();
    ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, doc));
    ASSERT_TRUE(user_input::choose(editor->LCB_id_doc_item, linePlain));
    ModalScript script;
    script.expect<TForm5>([](TForm5* w) {
        // Opened as a picker, the personnel list is unfiltered although a filter was typed there
        // while browsing.
        list_modes::expectPicking(w);
        EXPECT_FALSE(w->dataset().filtered());
        list_modes::type(w, QStringLiteral("Попов Д"));
        ASSERT_TRUE(w->dataset().locate("id", kWorker));
        // Return finishes the pick and closes the list.
        list_modes::press(w, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    script.expect<TForm4>([&script](TForm4* w) {
        list_modes::expectPicking(w);
        EXPECT_FALSE(forms().DataModule6->proc_tech.filtered());
        ASSERT_TRUE(forms().DataModule6->proc_tech.locate("id", 1));
        // Queued inside the process step, before Return, so the operation list that Return opens
        // finds its step ready.
        script.expect<TForm33>([](TForm33* ops) {
            ASSERT_TRUE(forms().DataModule6->operation.locate("id", kCutting));
            ops->Button2->click();
        });
        list_modes::press(w, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
    });
    editor->Button3->click();
    editor->Button4->click();
    EXPECT_EQ(editor->Edit1->text(), "Попов Д. С.");
    EXPECT_EQ(editor->w_id, kWorker);
    EXPECT_EQ(editor->o_id, kCutting);
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join('\n').toStdString();
    editor->Button2->click();

    // Both lists are back in browsing mode: Return there opens an add dialog, which the script
    // rejects; the filter is then cleared and the list left.
    const auto browsingEnterAdds = [](QDialog* w) {
        if (auto* people = qobject_cast<TForm5*>(w)) list_modes::expectBrowsing(people);
        if (auto* processes = qobject_cast<TForm4*>(w)) list_modes::expectBrowsing(processes);
        list_modes::press(w, Qt::Key_Return);
        w->findChild<QLineEdit*>("Edit1")->clear();
        list_modes::press(w, Qt::Key_Escape);
    };
    ModalScript again;
    again.expect<TForm5>(browsingEnterAdds);
    again.expect<TForm2>([](TForm2* added) { added->reject(); });
    again.expect<TForm4>(browsingEnterAdds);
    again.expect<TForm33>([](TForm33* added) { added->reject(); });
    menu->N1->trigger();
    menu->N4->trigger();
    EXPECT_EQ(again.pendingSteps(), 0);
    EXPECT_TRUE(again.failures().isEmpty()) << again.failures().join('\n').toStdString();
}

// Whatever way the user chooses a requisition, a product or a line, the close-up rule acts on
// that choice: the lines listed, the quantity, the keys stored. The test requisition sorts after
// the demo ones, so a rule that read the previous choice would list other lines.
TEST_F(ShiftRecordEditorTest, EveryWayOfChoosingActsOnTheNewChoice)
{
    using user_input::Choice;
    // After this delete and the added line, the requisition is expected to have two lines, both
    // light grey.
    sqltest::exec(*db, "delete from mnf_doc.doc_item where id = :l", {{"l", linePlain}});
    const long long secondGrey = addLine(kLightGrey, 7);
    // The same checks run for each of the four ways a lookup can be chosen.
    for (const Choice way : {Choice::ClickInOpenList, Choice::KeysInOpenList, Choice::ArrowsOnClosedBox,
                             Choice::WheelOnFocusedBox}) {
        SCOPED_TRACE(user_input::choiceName(way));
        showEditor();
        editor->openForNewRecord(QDate(2043, 3, 17));

        editor->RG1ByRequisition->click();
        ASSERT_GE(editor->LCB_id_doc->findData(doc), 0);
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, doc, way));
        EXPECT_EQ(editor->id_doc, doc);
        EXPECT_EQ(editor->LCB_id_doc_item->count(), 2);   // the lines of this requisition only
        EXPECT_TRUE(editor->LCB_id_doc_item->isEnabled());
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc_item, secondGrey, way));
        EXPECT_EQ(editor->id_doc_item, secondGrey);
        // The quantity 7 comes from the added line, not from the earlier one.
        EXPECT_EQ(editor->Edit3->text(), "7");
        EXPECT_TRUE(editor->Button3->isEnabled());

        editor->RG1ByProduct->click();
        // Another product first, so that a rule reading the previous choice would show.
        ASSERT_GT(editor->LCB_id_doc->count(), 1);
        // Any product other than the test's: index 1 when the test's product is at index 0,
        // otherwise index 0.
        const int other = editor->LCB_id_doc->findData(product) == 0 ? 1 : 0;
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, editor->LCB_id_doc->itemData(other).toLongLong(), way));
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, product, way));
        EXPECT_EQ(editor->id_gds_use, product);
        EXPECT_EQ(editor->id_gds_color, kLightGrey);
        EXPECT_EQ(editor->LCB_id_doc_item->count(), 2);
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc_item, secondGrey, way));
        // Chosen by product, the record still stores the line's requisition.
        EXPECT_EQ(editor->id_doc, doc);
        EXPECT_EQ(editor->id_doc_item, secondGrey);
        EXPECT_EQ(editor->Edit3->text(), "7");
        editor->Button2->click();
    }
}

// A new record opens in the mode the user left set, its lists ready without another click:
// requisitions or products in the first lookup, no line in the second until one is chosen.
TEST_F(ShiftRecordEditorTest, NewRecordOpensWithTheListsOfTheModeLeftSet)
{
    for (const bool byProduct : {true, false}) {
        SCOPED_TRACE(byProduct ? "by product" : "by requisition");
        showEditor();
        editor->openForNewRecord(QDate(2043, 3, 17));
        (byProduct ? editor->RG1ByProduct : editor->RG1ByRequisition)->click();
        editor->Button2->click();

        showEditor();
        editor->openForNewRecord(QDate(2043, 3, 17));
        EXPECT_EQ(editor->Label1->text(), byProduct ? "Продукция" : "Заявка");
        EXPECT_GE(editor->LCB_id_doc->findData(byProduct ? product : doc), 0);
        // No line is listed until the first lookup has a choice.
        EXPECT_EQ(editor->LCB_id_doc_item->count(), 0);
        ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, byProduct ? product : doc));
        EXPECT_GT(editor->LCB_id_doc_item->count(), 0);
        editor->Button2->click();
    }
}

// The wheel over the editor steps the focused lookup only, and the step is a choice.
TEST_F(ShiftRecordEditorTest, WheelStepsOnlyTheFocusedLookup)
{
    showEditor();
    editor->openForNewRecord(QDate(2043, 3, 17));
    editor->RG1ByRequisition->click();
    ASSERT_TRUE(user_input::choose(editor->LCB_id_doc, doc));
    // The current index must be above 0 so that one step up still lands on an item.
    ASSERT_GT(editor->LCB_id_doc->currentIndex(), 0);
    const int item = editor->LCB_id_doc->currentIndex();

    user_input::focus(editor->Edit3);
    // With Edit3 focused, the wheel over either lookup changes nothing.
    user_input::wheel(editor->LCB_id_doc, -1);
    user_input::wheel(editor->LCB_id_doc_item, -1);
    EXPECT_EQ(editor->LCB_id_doc->currentIndex(), item);
    EXPECT_EQ(editor->id_doc, doc);

    user_input::focus(editor->LCB_id_doc);
    user_input::wheel(editor->Edit3, 1);   // anywhere over the window: the focused lookup steps
    // Wheel delta +1 steps to the previous item, from item to item - 1.
    EXPECT_EQ(editor->LCB_id_doc->currentIndex(), item - 1);
    EXPECT_NE(editor->id_doc, doc);   // the line list follows the new requisition
    EXPECT_EQ(editor->LCB_id_doc_item->count(), editor->v_mnf_requisition_item.recordCount());
    // The line query is refiltered by the new requisition id, and the line lookup holds exactly
    // its records.
    EXPECT_EQ(editor->v_mnf_requisition_item.filter(), QString("id_doc=%1").arg(editor->id_doc));
    editor->Button2->click();
}

TEST_F(ShiftRecordEditorTest, ChangeOpeningShowsTheRecordAndLocksItsHeader)
{
    const QDate day(2043, 4, 2);
    const long long record = addRecord(linePlain, 0, "6", day);
    journal->DateT->setDate(day);
    // Called directly so that the list is read for the new day.
    journal->DateTChange();
    Query& list = *journal->CurrentQuery;
    ASSERT_TRUE(list.locate("id", record));
    // Opened for the located row of the journal's current list.
    editor->openForChange(list);

    EXPECT_EQ(editor->windowTitle(), "Изменение данных о позиции");
    EXPECT_TRUE(editor->RG1->isHidden());
    EXPECT_EQ(editor->Edit1->text(), "Попов Д. С.");
    EXPECT_EQ(editor->Edit2->text(), "Изделие записи смены (тест); Резка; Заготовки");
    EXPECT_EQ(editor->Edit3->text(), "6");
    EXPECT_EQ(editor->Edit6->text(), "8");
    EXPECT_EQ(editor->Edit5->text(), "75");
    EXPECT_EQ(editor->DTimeP->date(), day);
    EXPECT_TRUE(editor->LCB_id_doc->currentText().startsWith(QString("Заявка № Т-%1 от ").arg(product)));
    EXPECT_TRUE(editor->LCB_id_doc_item->hasChoice());
    // Header widgets and both pickers are locked in a change opening; the quantity, the hours and
    // saving stay available.
    for (QWidget* w : QList<QWidget*>{editor->LCB_id_doc, editor->LCB_id_doc_item, editor->Edit1, editor->Edit2,
                                      editor->Button3, editor->Button4, editor->Button7, editor->Button9})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : QList<QWidget*>{editor->Button1, editor->Edit3, editor->Edit4, editor->Edit6, editor->Button5})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    editor->Button2->click();
    // Closing undoes the change opening's hiding and locking.
    EXPECT_FALSE(editor->RG1->isHidden());
    EXPECT_TRUE(editor->Button3->isEnabled());
}

}  // namespace

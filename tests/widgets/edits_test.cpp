/*
 * Exercises the input widgets. The digit and decimal edits refuse characters outside their set,
 * whether typed or pasted. DatePicker has a day.month.year display, an optional empty state and a
 * calendar popup. bindLabel makes a label the buddy of a control and names the control from the
 * label's text.
 */
#include "widgets/date_picker.h"
#include "widgets/edits.h"
#include "widgets/label_binding.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// `typed` is sent key by key and `kept` is what must remain. `badPaste` holds a refused character.
// `goodPaste` must go in whole.
struct FilterCase {
    const char* name;
    std::function<QLineEdit*()> make;
    QString typed;
    QString kept;
    QString badPaste;
    QString goodPaste;
};

TEST(KeyFilteredEdits, TypedAndPastedCharactersOutsideTheSetAreRefused)
{
    // Digits keeps only 0–9, so "1a2-3 ,4.5" leaves "12345". Decimal also keeps comma and dot but
    // drops letters, minus and space, so "1a2-3 ,4.5e" leaves "123,4.5".
    const FilterCase cases[] = {
        {"digits", [] { return new DigitEdit; }, "1a2-3 ,4.5", "12345", "6x", "67"},
        {"decimal", [] { return new DecimalEdit; }, "1a2-3 ,4.5e", "123,4.5", "6 7", "6,7"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QLineEdit> edit(c.make());
        edit->show();
        QTest::keyClicks(edit.get(), c.typed);
        EXPECT_EQ(edit->text(), c.kept);

        // Editing keys still work: Backspace takes the last kept character, for example "12345"
        // becomes "1234".
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), c.kept.chopped(1));

        edit->clear();
        QApplication::clipboard()->setText(c.badPaste);
        // A paste containing any refused character is rejected whole, not trimmed: "6x" does not
        // become "6".
        edit->paste();
        EXPECT_EQ(edit->text(), "");
        QApplication::clipboard()->setText(c.goodPaste);
        edit->paste();
        EXPECT_EQ(edit->text(), c.goodPaste);
    }
}

TEST(DatePicker, ShowsDayMonthYearWithACalendar)
{
    DatePicker picker;
    // A new picker starts on today with its calendar popup enabled.
    EXPECT_EQ(picker.date(), QDate::currentDate());
    EXPECT_TRUE(picker.calendarPopup());
    picker.setDate(QDate(2024, 3, 5));
    // Day and month take two digits each, separated by dots: 5 March 2024 reads "05.03.2024".
    EXPECT_EQ(picker.text(), "05.03.2024");
}

TEST(DatePicker, AnEmptyDateIsShownBlankAndTheUserClearsAndSetsIt)
{
    DatePicker fixed;
    fixed.setDate(QDate(2024, 3, 5));
    // Without the empty state, an invalid date is ignored and the previous date stays.
    fixed.setDate(QDate());
    EXPECT_EQ(fixed.date(), QDate(2024, 3, 5)) << "a picker without an empty state keeps its date";

    DatePicker picker;
    // The empty state must be enabled before an invalid date can clear the picker.
    picker.setEmptyAllowed(true);
    picker.setDate(QDate(2024, 3, 5));
    picker.setDate(QDate());
    EXPECT_TRUE(picker.isEmpty());
    EXPECT_FALSE(picker.date().isValid());
    // The blank display may still hold spaces or separators, hence the trim.
    EXPECT_TRUE(picker.text().trimmed().isEmpty()) << picker.text().toStdString();

    picker.show();
    picker.setFocus();
    // Typing a digit into an empty picker produces a valid date again.
    QTest::keyClicks(&picker, "1");
    EXPECT_FALSE(picker.isEmpty()) << "a typed digit starts the date";
    EXPECT_TRUE(picker.date().isValid());
    // Delete returns the picker to the empty state.
    QTest::keyClick(&picker, Qt::Key_Delete);
    EXPECT_TRUE(picker.isEmpty());
    // The drop-down button at the right edge opens the calendar on today.
    picker.resize(140, 26);
    // At 140×26, a point 6 px from the right edge and at mid-height falls on the drop-down button.
    // Opening from empty sets today.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 6, picker.height() / 2));
    EXPECT_EQ(picker.date(), QDate::currentDate());
    // The calendar is the active popup. Closing it keeps it from lingering into later tests.
    QWidget* calendar = QApplication::activePopupWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->close();
}

TEST(LabelBinding, TheControlIsNamedAsTheLabelReads)
{
    // Expected names drop the mnemonic ampersand, turn "&&" into "&", and trim the trailing colon
    // and outer spaces. Inner dots and hyphens are kept.
    const std::pair<QString, QString> cases[] = {
        {"&Номер:", "Номер"},
        {"Сопроводит. док-т:", "Сопроводит. док-т"},
        {" ФИО ", "ФИО"},
        {"Цена && скидка :", "Цена & скидка"},
        {"Кол-во", "Кол-во"},
    };
    for (const auto& [labelText, name] : cases) {
        QLabel label(labelText);
        DigitEdit edit;
        bindLabel(&label, &edit);
        EXPECT_EQ(edit.accessibleName(), name) << labelText.toStdString();
        EXPECT_EQ(label.buddy(), &edit);
    }
}

}  // namespace

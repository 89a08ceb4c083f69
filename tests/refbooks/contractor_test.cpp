// Contractors (TForm34, TForm14): values stored as typed, a change after an add.
#include "refbooks_fixture.h"

#include "refbooks/contractor_editor.h"
#include "refbooks/contractor_list.h"

namespace {

class ContractorTest : public RefbooksTest {
protected:
    // Starts from the unfiltered list with Tag 0, the browse mode the change needs, and with the
    // contractor dataset open; TearDown closes it.
    void SetUp() override
    {
        RefbooksTest::SetUp();
        list = forms().Form34;
        list->Edit1->clear();
        list->Tag = 0;
        dm().jur_person.open();
    }
    void TearDown() override { dm().jur_person.close(); }

    TForm34* list = nullptr;
};

// The add stores the full name exactly as typed, with the blanks at both ends and the quotes. The
// change then updates that same row, so the count stays 1 and only s_inn moves to 7702.
TEST_F(ContractorTest, ChangeAfterAnAddUpdatesInPlace)
{
    const QString tag = unique("ООО");
    ModalScript script;
    script.expect<TForm14>([&](TForm14* w) {
        // A fresh add editor starts with all four boxes empty.
        for (QLineEdit* box : {w->Edit1, w->Edit2, w->Edit3, w->Edit4}) EXPECT_EQ(box->text(), "");
        w->Edit2->setText(tag + " Ромашка");
        w->Edit1->setText(" " + tag + " \"Ромашка\" д'Артаньян ");
        w->Edit3->setText("7701");
        w->Edit4->setText("1027700");
        w->Button1->click();
    });
    list->Button1->click();
    EXPECT_EQ(scalar("select s_full_caption||'|'||s_inn||'|'||s_ogrn from cmn_contractor.jur_person "
                     "where s_caption = :c",
                     {{"c", tag + " Ромашка"}}),
              QVariant(" " + tag + " \"Ромашка\" д'Артаньян |7701|1027700"));

    // The filter works on the short name, the grid shows the full one.
    list->Edit1->setText(tag);
    ASSERT_EQ(dm().jur_person.recordCount(), 1);
    EXPECT_EQ(cell(list->grid, 0, 0), " " + tag + " \"Ромашка\" д'Артаньян ");
    script.expect<TForm14>([&](TForm14* w) {
        EXPECT_EQ(w->Edit2->text(), tag + " Ромашка");
        w->Edit3->setText("7702");
        w->Button1->click();
    });
    list->Button2->click();
    EXPECT_EQ(count("select count(*) from cmn_contractor.jur_person where s_caption like :t", {{"t", tag + "%"}}), 1);
    EXPECT_EQ(scalar("select s_inn from cmn_contractor.jur_person where s_caption = :c", {{"c", tag + " Ромашка"}}),
              QVariant("7702"));
}

TEST_F(ContractorTest, FullNameIsRequiredAndChangeDoesNothingOutsideBrowseMode)
{
    ModalScript script;
    script.expect<TForm14>([](TForm14* w) {
        w->Edit2->setText("Короткое");
        // The full name is left empty, so saving is refused with the error and the editor stays
        // open.
        w->Button1->click();
        EXPECT_TRUE(w->isVisible());
    });
    list->Button1->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Все поля должны быть заполнены!"});

    // With Tag set to 3, the change button opens no editor, so the script still records only the
    // one window shown for the add.
    list->Tag = 3;
    list->Button2->click();
    EXPECT_EQ(script.shown().size(), 1);
    list->Tag = 0;
}

}  // namespace

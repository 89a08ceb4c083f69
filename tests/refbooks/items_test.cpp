// Items (TForm3, TForm7): the mass through the server's separator, the required kind, the
// filter box's normal editing, and the four picking modes.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/item_editor.h"
#include "refbooks/items_list.h"
#include "requests/request_line_editor.h"
#include "technology/tech_process_operations.h"
#include "warehouse/receipt_line_editor.h"
#include "widgets/lookup_combo.h"

#include <QTest>

namespace {

class ItemsTest : public RefbooksTest {
protected:
    void SetUp() override
    {
        // restoreBrowsing undoes any picking mode an earlier test left on the shared list. Each
        // test gets a fresh nomenclature group, with department 0, for its items.
        RefbooksTest::SetUp();
        list = forms().Form3;
        list->restoreBrowsing();
        list->Edit1->clear();
        group = exec("insert into cmn_inventory_items.nomenclature(s_caption, id_department) values(:c, 0) returning id",
                     {{"c", unique("Группа")}});
        dm().inventory_items.open();
    }
    void TearDown() override { dm().inventory_items.close(); }

    // Inserts an item straight through SQL into the fixture's group with id_type 1. The mass is
    // passed as text, so the server parses it.
    long long addItem(const QString& mark, const char* mass = "1")
    {
        return exec("insert into cmn_inventory_items.inventory_items(marka, massa, id_nom, id_type) "
                    "values(:m, :mass, :g, 1) returning id",
                    {{"m", mark}, {"mass", mass}, {"g", group}});
    }

    // Fills the editor opened by "Добавить" and saves.
    void addThroughEditor(const QString& mark, const QString& mass, qlonglong kind)
    {
        // Drives the editor that Button1 opens. A negative kind clears the kind lookup with
        // setKeyValue(-1) instead of choosing one, for the required-kind cases.
        ModalScript script;
        script.expect<TForm7>([&](TForm7* w) {
            w->Edit1->setText(mark);
            w->Edit2->setText(mass);
            user_input::choose(w->combo_nomenclature, group);
            if (kind >= 0) user_input::choose(w->cb_operation_state, kind);
            else w->cb_operation_state->setKeyValue(-1);
            w->Button1->click();
        });
        list->Button1->click();
        EXPECT_EQ(script.pendingSteps(), 0);
    }

    // Returns the mass as the server prints it, with a dot. An item that was never stored gives an
    // invalid value and so an empty string.
    QString storedMass(const QString& mark)
    {
        return scalar("select massa::text from cmn_inventory_items.inventory_items where marka = :m", {{"m", mark}})
            .toString();
    }

    TForm3* list = nullptr;
    long long group = 0;
};

TEST_F(ItemsTest, MassReachesTheServerWithItsSeparatorWhicheverWasTyped)
{
    // A comma, a dot, and blanks around the number all end as 2.5 on the server, and no message
    // box appears for any of them.
    for (const QString typed : {"2,5", "2.5", " 2,5 "}) {
        SCOPED_TRACE(typed.toStdString());
        const QString mark = unique("Вал");
        addThroughEditor(mark, typed, 0);
        EXPECT_EQ(storedMass(mark), "2.5");
    }
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

TEST_F(ItemsTest, TypedMassIsStoredAsShownOrRefusedWithWhatToChange)
{
    // The last message formats 12.5 with the current locale, so its separator follows the system
    // settings.
    const struct {
        const char* typed;
        const char* stored;   // nullptr: refused with the error below
        QString error;
    } cases[] = {
        {"0,125", "0.125", {}},
        {"0", nullptr, "Масса: введите число больше нуля"},
        {"1,1234567", nullptr, "Масса: не более 6 знаков после запятой"},
        {"1.2,3", nullptr, "Масса: введите число цифрами, например " + QLocale().toString(12.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        const QString mark = unique("Ось");
        ModalScript script;
        script.expect<TForm7>([&](TForm7* w) {
            w->Edit1->setText(mark);
            user_input::choose(w->combo_nomenclature, group);
            user_input::choose(w->cb_operation_state, 0);
            // The mass is typed key by key, so it passes through the box's input filter, and it is
            // saved with a real mouse click.
            user_input::typeInto(w->Edit2, c.typed);
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            // A refused mass keeps the editor open with exactly one message; Button2 then closes
            // it. storedMass is empty afterwards because no row was written.
            EXPECT_EQ(w->isVisible(), c.stored == nullptr);
            if (w->isVisible()) w->Button2->click();
        });
        list->Button1->click();
        EXPECT_EQ(dialogs.texts(), c.stored ? QStringList{} : QStringList{c.error});
        EXPECT_EQ(storedMass(mark), c.stored ? c.stored : "");
    }
}

// Keys other than digits, comma and dot are dropped, so '1a,-5.x ' leaves '1,5.'. Two separators
// still get in; the save refuses such a mass, as the '1.2,3' case shows.
TEST_F(ItemsTest, MassBoxTakesOnlyDigitsAndSeparators)
{
    TForm7* editor = forms().Form7;
    editor->Edit2->clear();
    QTest::keyClicks(editor->Edit2, "1a,-5.x ");
    EXPECT_EQ(editor->Edit2->text(), "1,5.");
}

// A mark of one blank and a mass of two blanks count as empty, so the check works on trimmed text.
// Each case leaves the editor open, shows the one message and stores no row under the trimmed
// mark.
TEST_F(ItemsTest, EditorRequiresMarkMassAndKind)
{
    struct Case {
        const char* name;
        QString mark, mass;
        qlonglong kind;
    } const cases[] = {
        {"no kind", unique("Без типа"), "1", -1},
        {"no mass", unique("Без массы"), "  ", 0},
        {"no mark", " ", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ModalScript script;
        script.expect<TForm7>([&](TForm7* w) {
            w->Edit1->setText(c.mark);
            w->Edit2->setText(c.mass);
            if (c.kind >= 0) user_input::choose(w->cb_operation_state, c.kind);
            else w->cb_operation_state->setKeyValue(-1);
            w->Button1->click();
            EXPECT_TRUE(w->isVisible());
        });
        list->Button1->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Все поля должны быть заполнены!"});
        EXPECT_EQ(count("select count(*) from cmn_inventory_items.inventory_items where marka = :m",
                        {{"m", c.mark.trimmed()}}),
                  0);
    }
}

// The item is inserted with id_type 1, which the editor shows as 'Заготовки', and a mass of 3.25.
// The dataset is reopened and placed on that item, so Button2 edits that row.
TEST_F(ItemsTest, ChangeShowsTheItemAndUpdatesItWithAnApostrophe)
{
    const QString mark = unique("Кронштейн");
    const long long id = addItem(mark, "3.25");
    dm().inventory_items.close();
    dm().inventory_items.open();
    ASSERT_TRUE(dm().inventory_items.locate("id", id));
    const int recNo = dm().inventory_items.recNo();
    const QString renamed = mark + " 'Л'";
    ModalScript script;
    script.expect<TForm7>([&](TForm7* w) {
        EXPECT_EQ(w->Edit1->text(), mark);
        EXPECT_EQ(w->Edit2->text(), "3.25");
        EXPECT_EQ(w->combo_nomenclature->keyValue(), group);
        EXPECT_EQ(w->cb_operation_state->currentText(), "Заготовки");
        w->Edit1->setText(renamed);
        // The comma in 4,5 is stored as a dot, the apostrophe in the mark goes through the update,
        // and the dataset keeps its row number.
        w->Edit2->setText("4,5");
        w->Button1->click();
    });
    list->Button2->click();
    EXPECT_EQ(scalar("select marka from cmn_inventory_items.inventory_items where id = :id", {{"id", id}}),
              QVariant(renamed));
    EXPECT_EQ(storedMass(renamed), "4.5");
    EXPECT_EQ(dm().inventory_items.recNo(), recNo);
    // The editor's lookups are released for the next "Добавить".
    EXPECT_EQ(forms().Form7->cb_operation_state->keyValue(), -1);

    // Found again through the filter, apostrophe and all.
    list->Edit1->setText(renamed);
    EXPECT_EQ(column(dm().inventory_items, "marka"), QStringList{renamed});
}

// Unlike the operation types list, this filter box keeps Delete, Home and End. Deleting at
// position 0 drops the first character, and End puts the cursor after the tag.size() - 1
// characters left. Typing the first letter back at Home restores the tag and its two rows.
TEST_F(ItemsTest, FilterBoxEditsNormallyAndMovesWithUpAndDown)
{
    const QString tag = unique("Axle");
    addItem(tag + " 1");
    addItem(tag + " 2");
    dm().inventory_items.close();
    dm().inventory_items.open();
    list->Edit1->setText(tag);
    EXPECT_EQ(dm().inventory_items.recordCount(), 2);
    // Up and Down still move the dataset, from record 1 to 2 and back.
    QTest::keyClick(list->Edit1, Qt::Key_Down);
    EXPECT_EQ(dm().inventory_items.recNo(), 2);
    QTest::keyClick(list->Edit1, Qt::Key_Up);
    EXPECT_EQ(dm().inventory_items.recNo(), 1);

    list->Edit1->setCursorPosition(0);
    QTest::keyClick(list->Edit1, Qt::Key_Delete);
    EXPECT_EQ(list->Edit1->text(), tag.mid(1));
    QTest::keyClick(list->Edit1, Qt::Key_End);
    EXPECT_EQ(list->Edit1->cursorPosition(), tag.size() - 1);
    QTest::keyClick(list->Edit1, Qt::Key_Home);
    QTest::keyClicks(list->Edit1, tag.left(1));
    EXPECT_EQ(list->Edit1->text(), tag);
    EXPECT_EQ(dm().inventory_items.recordCount(), 2);
}

// Deleting the second of three rows leaves ' 1' and ' 3', and the dataset stays on record 2, now
// the former third.
TEST_F(ItemsTest, DeleteKeepsTheRowNumber)
{
    const QString tag = unique("Шайба");
    for (const char* suffix : {" 1", " 2", " 3"}) addItem(tag + suffix);
    dm().inventory_items.close();
    dm().inventory_items.open();
    list->Edit1->setText(tag);
    dm().inventory_items.setRecNo(2);
    list->Button3->click();
    EXPECT_EQ(column(dm().inventory_items, "marka"), (QStringList{tag + " 1", tag + " 3"}));
    EXPECT_EQ(dm().inventory_items.recNo(), 2);
}

// The stored mark has blanks on both sides. Each picking mode must put the trimmed mark and the id
// into its own opener and no other.
TEST_F(ItemsTest, EachPickingModeFillsItsOpener)
{
    const QString mark = unique("Заготовка");
    const int id = static_cast<int>(addItem("  " + mark + " "));
    TForm33* tech = forms().Form33;
    TForm40* receipt = forms().Form40;
    TForm44* request = forms().Form44;
    struct Case {
        int mode;
        QLineEdit* box;
        int* itemId;
    } const cases[] = {
        {TForm3::ProductOfTechProcess, tech->Edit2, &tech->ii_id},
        {TForm3::MaterialOfTechProcess, tech->Edit4, &tech->gds_id},
        {TForm3::ReceiptLine, receipt->Edit2, &receipt->gds_id},
        {TForm3::RequestLine, request->Edit2, &request->ii_id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All four openers are emptied before each mode, so a filled count of 1 proves the pick
        // reached one place only.
        for (const Case& other : cases) {
            other.box->clear();
            *other.itemId = 0;
        }
        dm().inventory_items.close();   // the list opens it itself
        list->preparePicker(c.mode);
        ModalScript script;
        script.expect<TForm3>([&](TForm3* w) {
            EXPECT_TRUE(dm().inventory_items.isOpen());
            // In picking mode Button1 is hidden.
            EXPECT_FALSE(w->Button1->isVisible());
            // The stored mark starts with blanks; the picked one is trimmed.
            w->Edit1->setText("  " + mark);
            ASSERT_EQ(dm().inventory_items.recordCount(), 1);
            // Double-clicking the only row picks it and closes the list as accepted.
            emit w->grid->rowDoubleClicked();
        });
        EXPECT_EQ(showModal(list), QDialog::Accepted);
        EXPECT_EQ(c.box->text(), mark);
        EXPECT_EQ(*c.itemId, id);
        // Nothing reaches the other openers, and the list closed its dataset.
        int filled = 0;
        for (const Case& other : cases) filled += other.box->text().isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, 1);
        EXPECT_FALSE(dm().inventory_items.isOpen());
    }
    // Puts the shared list back in browse mode for later tests.
    list->restoreBrowsing();
}

}  // namespace

// Nomenclature (TForm28, TForm29): the "..." cell opening the items of its group.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/item_editor.h"
#include "refbooks/items_list.h"
#include "refbooks/nomenclature_editor.h"
#include "refbooks/nomenclature_list.h"
#include "widgets/lookup_combo.h"

namespace {

// Each test gets a department of its own, created in SetUp, and addGroup files groups under it.
// SetUp empties the Form28 filter box before opening the nomenclature dataset, and TearDown closes
// that dataset.
class NomenclatureTest : public RefbooksTest {
protected:
    void SetUp() override
    {
        RefbooksTest::SetUp();
        // Groups made by addGroup go under this department, so only this test's groups can reach
        // the list through it.
        department = exec("insert into cmn_department.department(s_caption) values(:c) returning id",
                          {{"c", unique("Склад групп")}});
        list = forms().Form28;
        // Edit1 filters the list by caption, as the tests show by setting it to their tag.
        // Clearing it here stops a filter from an earlier test from hiding the new rows.
        list->Edit1->clear();
        dm().nomenclature.open();
    }
    void TearDown() override { dm().nomenclature.close(); }

    // The "returning id" clause makes exec hand back the new group's id rather than a row count.
    long long addGroup(const QString& caption)
    {
        return exec("insert into cmn_inventory_items.nomenclature(s_caption, id_department) values(:c, :d) "
                    "returning id",
                    {{"c", caption}, {"d", department}});
    }

    TForm28* list = nullptr;
    long long department = 0;
};

TEST_F(NomenclatureTest, GroupCellOpensOnlyItsItemsAndAddingThereStartsInTheGroup)
{
    const QString tag = unique("Трубы");
    const long long group = addGroup(tag + " 1");
    const long long other = addGroup(tag + " 2");
    // There are two items in the first group and one in the second, so a group cell that opened
    // every item would show three rows, not two.
    exec("insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type) values(:a, :g, 2), (:b, :g, 2), "
         "(:c, :o, 2)",
         {{"a", tag + " труба А"}, {"b", tag + " труба Б"}, {"c", tag + " чужая"}, {"g", group}, {"o", other}});
    // The groups went in through the test's own connection, so the list's dataset is reopened to
    // read them.
    dm().nomenclature.close();
    dm().nomenclature.open();
    list->Edit1->setText(tag);
    // Filtering on the tag leaves exactly the two groups made above.
    ASSERT_EQ(dm().nomenclature.recordCount(), 2);
    // A picker mode left behind by another window does not carry over.
    forms().Form3->preparePicker(TForm3::ReceiptLine);

    const QString added = tag + " труба В";
    ModalScript script;
    script.expect<TForm3>([&](TForm3* w) {
        EXPECT_EQ(w->Tag, 0);
        EXPECT_TRUE(w->Button1->isVisible());
        // The items window holds only the group's two items, and the second group's item stays
        // out.
        EXPECT_EQ(column(dm().inventory_items, "marka"), (QStringList{tag + " труба А", tag + " труба Б"}));
        w->Button1->click();
    });
    script.expect<TForm7>([&](TForm7* w) {
        // An item added from the group's window starts with that group already chosen, both by key
        // and by shown caption.
        EXPECT_EQ(w->combo_nomenclature->keyValue(), group);
        EXPECT_EQ(w->combo_nomenclature->currentText(), tag + " 1");
        w->Edit1->setText(added);
        w->Edit2->setText("1");
        user_input::choose(w->cb_operation_state, 2);
        w->Button1->click();
    });
    // The button in visible row 1, column 2 opens the items window, and its add button then opens
    // the item editor. The two script steps run in that order.
    emit list->grid->cellButtonClicked(1, 2);
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(scalar("select id_nom from cmn_inventory_items.inventory_items where marka = :m", {{"m", added}}),
              QVariant(group));
    // When the items window closes, the items dataset is left closed with its group filter
    // removed.
    EXPECT_FALSE(dm().inventory_items.isOpen());
    EXPECT_FALSE(dm().inventory_items.filtered());
    EXPECT_EQ(dm().inventory_items.filter(), "");

    // From the menu afterwards, "Добавить" starts with no group.
    EXPECT_EQ(forms().Form3->PresetNom, -1);
    // The dataset is reopened so that Form3 can be used as if it had been opened from the menu.
    dm().inventory_items.open();
    script.expect<TForm7>([](TForm7* w) {
        EXPECT_FALSE(w->combo_nomenclature->hasChoice());
        // Button2 closes the editor without saving.
        w->Button2->click();
    });
    forms().Form3->Button1->click();
    dm().inventory_items.close();
}

TEST_F(NomenclatureTest, GroupWithoutDepartmentGetsZeroAndChangeKeepsTheRow)
{
    const QString name = unique("Крепёж");
    // Setting a key of -1 clears the department lookup, so the editor is saved with no department
    // chosen.
    forms().Form29->p_department->setKeyValue(-1);
    ModalScript script;
    script.expect<TForm29>([&](TForm29* w) {
        w->Edit1->setText(name);
        w->Button1->click();
    });
    list->Button5->click();
    // The id_department = 0 condition means this finds the row only if a missing department was
    // stored as 0.
    const QVariant id = scalar("select id from cmn_inventory_items.nomenclature where s_caption = :c "
                               "and id_department = 0",
                               {{"c", name}});
    ASSERT_TRUE(id.isValid());

    // Listed once it has a department; a change keeps its id.
    exec("update cmn_inventory_items.nomenclature set id_department = :d where id = :id",
         {{"d", department}, {"id", id}});
    // The update went through the test's connection, so the dataset must read the table again
    // before it can find the row.
    dm().nomenclature.close();
    dm().nomenclature.open();
    ASSERT_TRUE(dm().nomenclature.locate("id", id));
    const QString renamed = name + " 'М'";
    script.expect<TForm29>([&](TForm29* w) {
        EXPECT_EQ(w->Edit1->text(), name);
        EXPECT_EQ(w->p_department->keyValue(), department);
        w->Edit1->setText(renamed);
        w->Button1->click();
    });
    list->Button2->click();
    EXPECT_EQ(scalar("select s_caption from cmn_inventory_items.nomenclature where id = :id", {{"id", id}}),
              QVariant(renamed));
    // After the save the list finds the row under its new caption.
    EXPECT_TRUE(dm().nomenclature.locate("s_caption", renamed));
}

}  // namespace

/*
 * Checks the pickers reached from the TForm33 window and from the TForm10 operation editor: TForm3
 * for product and material, and TForm8 for the operation type. Each picker runs as a modal step,
 * nested inside the step of the window that opens it. The step checks that the picker is in its
 * picking mode, locates a row and confirms it. The tests then check the values written back and
 * the saved record. They also check that the picker's dataset, buttons and filter are back in the
 * state the main menu opens them in.
 */
#include "app/main_window.h"
#include "refbooks/items_list.h"
#include "refbooks/operation_type_editor.h"
#include "support/user_input.h"
#include "refbooks/operation_type_list.h"
#include "support/list_modes.h"
#include "technology_fixture.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

namespace {

using TechProcessPickers = TechnologyTest;

TEST_F(TechProcessPickers, ItemsListPicksTheProductAndTheMaterialOfTheirKind)
{
    const long long pt = newTechProcessWithItems(unique("ТП-пик-"));
    const QString otherProduct = unique("Изд-пик-");
    const long long productId = newItem(otherProduct, 0);
    const QString otherMaterial = unique("Мат-пик-");
    const long long materialId = newItem(otherMaterial, 2);
    const QString itemsSql = dm->inventory_items.sql();
    select(pt);

    struct Pick {
        QPushButton* TForm33::*button;
        int mode;
        int kind;
        QString marka;
    };
    // Button6 is expected to open the list with Tag 2 showing only kind 0, and Button7 with Tag 3
    // showing only kind 2.
    const Pick picks[] = {{&TForm33::Button6, 2, 0, otherProduct}, {&TForm33::Button7, 3, 2, otherMaterial}};
    ModalScript script;
    script.expect<TForm33>([&](TForm33* w) {
        for (const Pick& p : picks) {
            SCOPED_TRACE(p.mode);
            // A separate script is needed because the picker opens modally inside the outer step.
            ModalScript pickerScript;
            pickerScript.expect<TForm3>([&](TForm3* items) {
                EXPECT_EQ(items->Tag, p.mode);
                EXPECT_EQ(items->Button2->text(), "Выбрать");
                EXPECT_TRUE(items->Button1->isHidden());
                EXPECT_TRUE(items->Button3->isHidden());
                Query& shown = dm->inventory_items;
                // Every shown row has to carry the picked kind, so the list is filtered rather
                // than merely positioned.
                for (shown.first(); !shown.eof(); shown.next())
                    ASSERT_EQ(shown.field("id_type").asInt(), p.kind) << shown.field("marka").asString().toStdString();
                // The newly made item must be among the shown rows; Button2, labelled for picking,
                // then takes the current row.
                ASSERT_TRUE(shown.locate("marka", p.marka));
                items->Button2->click();
            });
            (w->*p.button)->click();
            EXPECT_TRUE(pickerScript.failures().isEmpty());
        }
        EXPECT_EQ(w->Edit2->text(), otherProduct);
        EXPECT_EQ(w->ii_id, productId);
        EXPECT_EQ(w->Edit4->text(), otherMaterial);
        EXPECT_EQ(w->gds_id, materialId);
        // Exit asks the one question, about the changed product and material.
        w->Button4->click();
    });
    DialogsRecorder boxes;
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"Сохранить изменения?"});
    // Both ids are read from one row as "product|material".
    EXPECT_EQ(scalarText("select format('%s|%s', id_inventory_items, id_gds) from mnf_proc_tech.proc_tech where id=:id", pt),
              QStringLiteral("%1|%2").arg(productId).arg(materialId));
    // The items list has its own text back and looks as the menu shows it.
    EXPECT_EQ(dm->inventory_items.sql(), itemsSql);
    // The list's dataset, Button2 label and Button1 are all expected back in their browsing state.
    EXPECT_FALSE(dm->inventory_items.isOpen());
    EXPECT_EQ(forms().Form3->Button2->text(), "Изменить");
    EXPECT_FALSE(forms().Form3->Button1->isHidden());
}

// The TForm10 step is registered before TForm8 because the types list opens from the editor's
// Button3. Picking fills both the type name and id 3, and the saved operation is expected to read
// type 3, state 1 and price 4.0000.
TEST_F(TechProcessPickers, OperationTypesListPicksTheType)
{
    const long long pt = newTechProcessWithItems(unique("ТП-тип-"));
    select(pt);
    ModalScript script;
    script.expect<TForm33>([&](TForm33* w) {
        w->Button1->click();
        w->close();
    });
    script.expect<TForm10>([&](TForm10* e) {
        e->Button3->click();
        EXPECT_EQ(e->EditType->text(), "Сварка");
        EXPECT_EQ(e->type_id, 3);
        EXPECT_TRUE(user_input::choose(e->cb_operation_state, 1));
        e->Edit2->setText("4");
        e->Button1->click();
    });
    script.expect<TForm8>([&](TForm8* types) {
        // A nonzero Tag marks picking, and with Button2 as default Enter also picks.
        EXPECT_NE(types->Tag, 0);
        EXPECT_TRUE(types->Button2->isDefault());
        EXPECT_TRUE(types->Button1->isHidden());
        ASSERT_TRUE(dm->operation_type.locate("s_caption", "Сварка"));
        types->Button2->click();
    });
    list->Button2->click();
    EXPECT_TRUE(script.failures().isEmpty());
    EXPECT_EQ(scalarText("select format('%s|%s|%s', id_type, id_state, price) from mnf_operation.operation "
                         "where id_proc_tech=:id", pt),
              "3|1|4.0000");
    EXPECT_FALSE(dm->operation_type.isOpen());
    // After the pick, Button2 is no longer the default, so browsing later does not inherit it.
    EXPECT_FALSE(forms().Form8->Button2->isDefault());
}

// The operation types list shows its filter box only while it picks: browsing from the menu
// first, then the operation editor's "...", finished with Enter, then the menu again.
TEST_F(TechProcessPickers, OperationTypesPickerAfterBrowsingFinishesWithEnter)
{
    TForm1* menu = forms().Form1;
    // Browsing from the menu is checked first, and the list is then closed with Escape.
    const auto browsing = [](TForm8* w) {
        list_modes::expectBrowsing(w, false);
        list_modes::press(w, Qt::Key_Escape);
    };
    {
        ModalScript browse;
        browse.expect<TForm8>(browsing);
        menu->N6->trigger();
        EXPECT_EQ(browse.pendingSteps(), 0);
    }
    // The editor's type is cleared so the values checked below can only come from the pick.
    editor->EditType->clear();
    editor->type_id = 0;
    {
        ModalScript script;
        script.expect<TForm8>([&](TForm8* types) {
            list_modes::expectPicking(types);
            // While picking, the filter box Edit1 has the focus, so the typed text goes into it.
            EXPECT_EQ(types->focusWidget(), types->Edit1);
            list_modes::type(types, QStringLiteral("Сварка"));
            ASSERT_TRUE(dm->operation_type.locate("id", 3));
            // Return picks the located row and closes the list.
            list_modes::press(types, Qt::Key_Return);
            EXPECT_FALSE(types->isVisible());
        });
        editor->Button3->click();
        EXPECT_EQ(script.pendingSteps(), 0);
    }
    EXPECT_EQ(editor->EditType->text(), "Сварка");
    EXPECT_EQ(editor->type_id, 3);

    // While browsing, Return is expected to open TForm9 rather than pick; the second step rejects
    // that window, and Escape then closes the list.
    ModalScript again;
    again.expect<TForm8>([](TForm8* w) {
        list_modes::expectBrowsing(w, false);
        list_modes::press(w, Qt::Key_Return);
        list_modes::press(w, Qt::Key_Escape);
    });
    again.expect<TForm9>([](TForm9* added) { added->reject(); });
    menu->N6->trigger();
    EXPECT_EQ(again.pendingSteps(), 0);
    EXPECT_TRUE(again.failures().isEmpty()) << again.failures().join('\n').toStdString();
    // The filter text typed while picking is cleared so later tests find the box empty.
    forms().Form8->Edit1->clear();
}

}  // namespace

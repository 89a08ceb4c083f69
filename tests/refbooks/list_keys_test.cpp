// Enter and Esc in the list windows the menu opens: wherever the focus is (the filter box,
// when the list shows one), Enter presses "Добавить" and Esc presses "Выход".
#include "refbooks_fixture.h"

#include "app/main_window.h"
#include "support/list_modes.h"

#include <QAction>

namespace {

using ListKeysTest = RefbooksTest;

TEST_F(ListKeysTest, EnterPressesAddAndEscPressesExit)
{
    TForm1* menu = forms().Form1;
    struct Case {
        QAction* item;
        const char* list;
        bool filterBoxFocused;
        const char* addOpens;
    };
    const Case cases[] = {
        {menu->N3, "TForm3", true, "TForm7"},    // items: the box keeps its editing keys
        {menu->N1, "TForm5", true, "TForm2"},    // personnel: the box swallows editing keys
        {menu->N4, "TForm4", true, "TForm33"},   // tech processes
        {menu->N6, "TForm8", false, "TForm9"},   // operation types: no filter box when browsing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QString opened;
        bool closedByEsc = false;
        ModalScript script;
        script.expect<QDialog>([&](QDialog* w) {
            EXPECT_STREQ(w->metaObject()->className(), c.list);
            EXPECT_EQ(w->focusWidget() == w->findChild<QLineEdit*>("Edit1"), c.filterBoxFocused);
            list_modes::press(w, Qt::Key_Return);
            EXPECT_TRUE(w->isVisible());
            list_modes::press(w, Qt::Key_Escape);
            closedByEsc = !w->isVisible();
        });
        script.expect<QDialog>([&](QDialog* added) {
            opened = QString::fromLatin1(added->metaObject()->className());
            added->reject();
        });
        c.item->trigger();
        EXPECT_EQ(opened, c.addOpens);
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(script.pendingSteps(), 0);
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("\n").toStdString();
    }
}

}  // namespace

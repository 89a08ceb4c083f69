// Personnel (TForm5, TForm2): the composed full name, the position kept after a change, the
// deletion question, and the picker hand-over that the shift record editor reads.
#include "refbooks_fixture.h"
#include "support/user_input.h"

#include "refbooks/personnel_list.h"
#include "refbooks/worker_editor.h"
#include "widgets/lookup_combo.h"

namespace {

// Each test gets a department, a position in that department and the lowest role id. It starts
// with Form5 browsing, an empty filter and the workers dataset open.
class PersonnelTest : public RefbooksTest {
protected:
    void SetUp() override
    {
        RefbooksTest::SetUp();
        list = forms().Form5;
        // This runs in both SetUp and TearDown, around the preparePicker calls that the picker
        // tests make on the same list.
        list->restoreBrowsing();
        list->Edit1->clear();
        department = exec("insert into cmn_department.department(s_caption) values(:c) returning id",
                           {{"c", unique("Участок")}});
        position = exec("insert into hrms_staffpos.staffpos(s_caption, id_department) values(:c, :d) returning id",
                        {{"c", unique("Токарь")}, {"d", department}});
        // The role id is cast to int in SQL, and scalar returns it as a QVariant that is then read
        // as a number.
        role = scalar("select min(id)::int from adm_role.roles").toLongLong();
        dm().workers.open();
    }
    void TearDown() override
    {
        dm().workers.close();
        list->restoreBrowsing();
    }

    // A person listed in "workers"; s_code as given (none: the server's default, the id).
    long long addPerson(const QString& surname, const QVariant& code = {})
    {
        // The server composes s_caption as the surname followed by "Иван Петрович", which is the
        // full name the picker test expects to get back.
        const long long id = exec(
            "insert into cmn_contractor.person(s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, "
            "id_department, id_role) values(:s || ' Иван Петрович', :s, 'Иван', 'Петрович', :p, :d, :r) returning id",
            {{"s", surname}, {"p", position}, {"d", department}, {"r", role}});
        if (code.isValid()) exec("update cmn_contractor.person set s_code = :c where id = :id", {{"c", code}, {"id", id}});
        // The workers dataset is reopened so that it reads the person just inserted.
        dm().workers.close();
        dm().workers.open();
        return id;
    }

    // Picks the person with this surname in picker mode; the result of the list.
    int pick(const QString& surname)
    {
        // Picker mode has to be set before showModal. In the step, Button2 picks the filtered row.
        // If the window is still shown after that, Button4 closes it, so showModal always returns.
        list->preparePicker(1);
        ModalScript script;
        script.expect<TForm5>([&](TForm5* w) {
            EXPECT_EQ(w->Chosen, 0);
            w->Edit1->setText(surname);
            w->Button2->click();
            if (w->isVisible()) w->Button4->click();
        });
        // This is the dialog's result code, which the test expects to be QDialog::Accepted after a
        // pick.
        return showModal(list);
    }

    TForm5* list = nullptr;
    long long department = 0, position = 0, role = 0;
};

TEST_F(PersonnelTest, AddTrimsTheNamesAndJoinsThemWithSingleBlanks)
{
    const QString surname = unique("Д'Арк");
    ModalScript script;
    script.expect<TForm2>([&](TForm2* w) {
        EXPECT_EQ(w->windowTitle(), "Заведение данных нового работника");
        // The stray blanks are deliberate: the saved caption must be trimmed and joined with
        // single spaces.
        w->Edit1->setText("  " + surname + " ");
        w->Edit2->setText(" Жанна");
        w->Edit3->setText("Жаковна  ");
        user_input::choose(w->LCB_department, department);
        user_input::choose(w->LCB_staffpos, position);
        user_input::choose(w->LCB_roles, role);
        w->Button1->click();
    });
    list->Button1->click();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("\n").toStdString();
    // Joining the three fields with '|' checks the caption and both given names with a single
    // query.
    EXPECT_EQ(scalar("select s_caption || '|' || s_first_name || '|' || s_third_name from cmn_contractor.person "
                     "where s_second_name = :s",
                     {{"s", surname}}),
              QVariant(surname + " Жанна Жаковна|Жанна|Жаковна"));
    EXPECT_TRUE(dm().workers.locate("s_second_name", surname));
}

TEST_F(PersonnelTest, EveryFieldIsRequired)
{
    // The role lookup is cleared before the editor opens, which is the only empty field in this
    // test.
    forms().Form2->LCB_roles->setKeyValue(-1);
    ModalScript script;
    script.expect<TForm2>([&](TForm2* w) {
        w->Edit1->setText("Петров");
        w->Edit2->setText("Пётр");
        w->Edit3->setText("Петрович");
        user_input::choose(w->LCB_department, department);
        user_input::choose(w->LCB_staffpos, position);
        w->Button1->click();   // no role shown
        // After the refusal the editor stays open, and Button2 closes it.
        EXPECT_TRUE(w->isVisible());
        w->Button2->click();
    });
    list->Button1->click();
    // Exactly one message is shown, and it is the required-fields text.
    EXPECT_EQ(dialogs.texts(), QStringList{"Все поля должны быть заполнены!"});
}

TEST_F(PersonnelTest, ChangeKeepsTheIdAndTheRowNumber)
{
    const QString tag = unique("Сидоров");
    addPerson(tag + " 1");
    const long long id = addPerson(tag + " 2");
    addPerson(tag + " 3");
    list->Edit1->setText(tag);
    ASSERT_EQ(dm().workers.recordCount(), 3);
    // recNo counts from 1, so record 2 is the middle person, which is visible grid row 1 (counted
    // from 0) in the check below.
    dm().workers.setRecNo(2);
    ModalScript script;
    script.expect<TForm2>([&](TForm2* w) {
        EXPECT_EQ(w->windowTitle(), "Изменение данных работника");
        EXPECT_EQ(w->Edit1->text(), tag + " 2");
        EXPECT_EQ(w->LCB_staffpos->keyValue(), position);
        EXPECT_EQ(w->LCB_department->keyValue(), department);
        w->Edit2->setText("Семён");
        w->Button1->click();
    });
    // A double-click on a row opens the change editor for the current record.
    emit list->grid->rowDoubleClicked();
    EXPECT_EQ(scalar("select s_caption from cmn_contractor.person where id = :id", {{"id", id}}),
              QVariant(tag + " 2 Семён Петрович"));
    // After the save the cursor stays on record 2, and grid row 1 shows the recomposed name.
    EXPECT_EQ(dm().workers.recNo(), 2);
    EXPECT_EQ(cell(list->grid, 1, 0), tag + " 2 Семён Петрович");
}

TEST_F(PersonnelTest, DeleteAsksAboutTheWorker)
{
    const QString tag = unique("Уволенный");
    const long long id = addPerson(tag);
    list->Edit1->setText(tag);
    // The first deletion is answered No and leaves the row. The test then expects the second click
    // to delete it.
    dialogs.answer(QMessageBox::No);
    list->Button3->click();
    EXPECT_EQ(dialogs.shown().at(0).text, "Удалить работника?");
    EXPECT_EQ(dialogs.shown().at(0).caption, "Удаление");
    EXPECT_EQ(count("select count(*) from cmn_contractor.person where id = :id", {{"id", id}}), 1);
    list->Button3->click();
    EXPECT_EQ(count("select count(*) from cmn_contractor.person where id = :id", {{"id", id}}), 0);
    // With the filter still on the tag, the list is empty once the row is gone.
    EXPECT_EQ(dm().workers.recordCount(), 0);
}

TEST_F(PersonnelTest, PickerHandsOverNameWorkerKeyAndPersonId)
{
    const QString surname = unique("Рабочий");
    const long long id = addPerson(surname, "  " + QString::number(900000 + QCoreApplication::applicationPid() % 99999));
    // The number is 900000 plus the process id modulo 99999; for example, pid 12345 gives 912345.
    // The picker must hand it over as an integer even though s_code was stored with leading
    // blanks.
    const int key = 900000 + QCoreApplication::applicationPid() % 99999;
    EXPECT_EQ(pick(surname), QDialog::Accepted);
    EXPECT_EQ(list->Chosen, 1);
    EXPECT_EQ(list->PickedName, surname + " Иван Петрович");
    EXPECT_EQ(list->PickedWorkerKey, key);
    EXPECT_EQ(list->PickedPersonId, id);
}

TEST_F(PersonnelTest, PickerChoosesNothingOnExitOnAnEmptyListOrAWorkerWithoutANumericCode)
{
    // The reference database keeps codes castable to integer; a missing one is what it allows.
    const QString badCode = unique("Безкода");
    // The code is set to null afterwards, so this person's pick has no number to hand over.
    const long long id = addPerson(badCode);
    exec("update cmn_contractor.person set s_code = null where id = :id", {{"id", id}});
    // Each case gives the filter to type, whether to leave without picking, and how many message
    // boxes to expect.
    struct Case {
        const char* name;
        QString filter;
        bool exitOnly;
        int errors;
    } const cases[] = {
        {"exit", badCode, true, 0},
        {"empty list", unique("Никого"), false, 0},
        {"code not a number", badCode, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Every case opens its own picker session on the same list.
        list->preparePicker(1);
        ModalScript script;
        script.expect<TForm5>([&](TForm5* w) {
            w->Edit1->setText(c.filter);
            if (!c.exitOnly) w->Button2->click();
            // This closes the window when nothing was picked: in the exit case, on an empty list,
            // or after a refused pick.
            if (w->isVisible()) w->Button4->click();
        });
        showModal(list);
        EXPECT_EQ(list->Chosen, 0);
        ASSERT_EQ(dialogs.shown().size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(dialogs.shown()[0].caption, "Ошибка");
            // The error text names the person whose code could not be used.
            EXPECT_TRUE(dialogs.shown()[0].text.contains(badCode));
        }
    }
}

}  // namespace

// The change log window as an administrator meets it: logged in as sys, opened from
// "Администрирование", narrowed to one table and one user with the mouse and the keys, the
// current change's old and new values in the pane below, closed with Esc.
#include "admin/change_history_window.h"
#include "app/main_window.h"
#include "connection/login_window.h"
#include "sql/sql_test_util.h"
#include "support/app_fixture.h"
#include "support/user_input.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/form_registry.h"
#include "widgets/lookup_combo.h"
#include "widgets/modal_script.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace sqltest;

namespace {

constexpr long long kUnitsTable = 6;   // erp_audit.logged_table: cmn_msm.msm
const QString kUnits = QStringLiteral("Единицы измерения");

class ChangeHistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_fixture::ensureWindows();
        app_fixture::takeProgramEndRequests();
        db = test_db::open();
        clear();
        // Administrator irlena adds a unit and renames it; master then changes its code and
        // adds a department: the log holds other users' and other tables' changes besides.
        auto irlena = logIn("irlena");
        unit = insertId(*irlena, "insert into cmn_msm.msm(s_caption, s_identification) values('Окно истории', 'ои') returning id");
        exec(*irlena, "update cmn_msm.msm set s_caption = 'Окно истории, шт' where id = :id", {{"id", unit}});
        auto master = logIn("master");
        exec(*master, "update cmn_msm.msm set s_identification = 'ои2' where id = :id", {{"id", unit}});
        exec(*master, "insert into cmn_department.department(s_caption) values('Окно истории')");
        irlenaRole = number(*db, "select oid::bigint from pg_roles where rolname = 'irlena'");
    }
    void TearDown() override
    {
        clear();
        app_fixture::takeProgramEndRequests();
    }
    void clear()
    {
        exec(*db, "delete from cmn_msm.msm where s_caption like 'Окно истории%'");
        exec(*db, "delete from cmn_department.department where s_caption = 'Окно истории'");
    }

    // Logs in through the login window; the script's steps drive the windows that open.
    static void logInAs(const QString& user)
    {
        TForm23* login = forms().Form23;
        login->Edit1->setText(user);
        login->Edit2->setText(test_db::rolePassword());
        login->Button1->click();
    }

    static QString cell(const DataGrid* grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
    // The row of the values pane showing the field, -1 when none does.
    static int fieldRow(const DataGrid* grid, const QString& field)
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (cell(grid, row, 0) == field) return row;
        return -1;
    }

    std::unique_ptr<Connection> db;
    long long unit = 0;
    long long irlenaRole = 0;
};

}  // namespace

TEST_F(ChangeHistoryWindowTest, AnAdministratorNarrowsTheLogAndReadsTheValuesOfTheCurrentChange)
{
    ModalScript script;
    script.expect<TForm1>([](TForm1* main) {
        EXPECT_TRUE(main->adminMenu->menuAction()->isVisible());
        main->changeHistoryItem->trigger();
        QTest::keyClick(main, Qt::Key_Escape);
    });
    script.expect<ChangeHistoryWindow>([&](ChangeHistoryWindow* w) {
        EXPECT_EQ(w->fromDate->date(), QDate::currentDate().addDays(-7));
        EXPECT_EQ(w->toDate->date(), QDate::currentDate());
        const DataGrid* list = w->changesGrid;
        const Query& rows = w->changes;
        ASSERT_FALSE(rows.isEmpty());

        ASSERT_TRUE(user_input::choose(w->tableBox, kUnitsTable, user_input::Choice::ClickInOpenList));
        ASSERT_TRUE(user_input::choose(w->loginBox, irlenaRole, user_input::Choice::KeysInOpenList));
        // Only irlena's changes of the units remain, newest first: the rename, then the insert.
        ASSERT_GE(rows.recordCount(), 2);
        for (int row = 0; row < rows.recordCount(); ++row) {
            EXPECT_EQ(cell(list, row, 1), "irlena") << row;
            EXPECT_EQ(cell(list, row, 2), kUnits) << row;
        }
        const QString key = QStringLiteral("{\"id\": %1}").arg(unit);
        EXPECT_EQ(cell(list, 0, 3), "изменение");
        EXPECT_EQ(cell(list, 0, 4), key);
        EXPECT_EQ(cell(list, 1, 3), "добавление");
        EXPECT_EQ(cell(list, 1, 4), key);

        // The rename: only the caption changed, marked, with both values.
        const DataGrid* pane = w->valuesGrid;
        ASSERT_EQ(pane->model()->rowCount(), 1);
        EXPECT_EQ(cell(pane, 0, 0), "s_caption");
        EXPECT_EQ(cell(pane, 0, 1), "Окно истории");
        EXPECT_EQ(cell(pane, 0, 2), "Окно истории, шт");
        const QVariant changedColor = pane->model()->index(0, 1).data(Qt::BackgroundRole);

        // Down in the list: the insert, whose every filled field is new.
        user_input::focus(w->changesGrid);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(rows.recNo(), 2);
        const int caption = fieldRow(pane, "s_caption");
        ASSERT_GE(caption, 0);
        EXPECT_EQ(cell(pane, caption, 1), "");
        EXPECT_EQ(cell(pane, caption, 2), "Окно истории");
        EXPECT_EQ(pane->model()->index(caption, 1).data(Qt::BackgroundRole), changedColor);
        const int code = fieldRow(pane, "s_identification");
        ASSERT_GE(code, 0);
        EXPECT_EQ(cell(pane, code, 2), "ои");
        EXPECT_EQ(fieldRow(pane, "id"), 0) << "the fields follow the table's column order";

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "Esc closes the window";
    });
    logInAs("sys");
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("; ").toStdString();
    EXPECT_EQ(script.pendingSteps(), 0);
    EXPECT_FALSE(forms().ChangeHistory->changes.isOpen()) << "the log is read only while the window is open";
}

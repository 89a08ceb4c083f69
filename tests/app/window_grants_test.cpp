// The windows offer a write only when the server grants it to the logged-in user's group:
// every list's "Добавить", "Изменить", "Удалить" and the receipt lines' acceptance, Enter and
// double clicks included; a refusal that still reaches the server names what was refused.
#include "widgets/form_registry.h"
#include "app/main_window.h"
#include "connection/data_module.h"
#include "connection/login_window.h"
#include "data/command.h"
#include "data/connection.h"
#include "data/query.h"
#include "support/app_fixture.h"
#include "support/list_modes.h"
#include "support/test_db.h"
#include "warehouse/receipt_order_list.h"
#include "warehouse/receipt_order_spec.h"
#include "warehouse/stock_list.h"
#include "requests/request_list.h"
#include "requests/request_spec.h"
#include "widgets/data_grid.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/modal_script.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The write actions a window offers: its shown, enabled buttons of these captions, in this order.
QString offeredWrites(const QDialog* window)
{
    QStringList offered;
    for (const char* caption : {"Добавить", "Изменить", "Удалить", "Принять все", "Сохранить"})
        for (const QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(caption) && b->isVisible() && b->isEnabled())
                offered << b->text();
    return offered.join(", ");
}

void doubleClickRow(DataGrid* grid, int row)
{
    ASSERT_LT(row, grid->model()->rowCount()) << grid->objectName().toStdString();
    // A window shown just now is laid out before the user can point at a row; other suites'
    // rows may come first, so the user scrolls to it, clicks it and then double-clicks it.
    grid->window()->layout()->activate();
    QCoreApplication::processEvents();
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

class WindowGrantsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_fixture::ensureWindows(); }

    void SetUp() override
    {
        db = test_db::open();
        app_fixture::takeProgramEndRequests();
    }

    void TearDown() override { app_fixture::endLogin(); }

    static TDataModule6& dm() { return app_fixture::dataModule(); }

    // Logs in through the login window; the main window it opens is closed by Esc.
    static void logIn(const QString& user)
    {
        ModalScript script;
        script.expect<TForm1>([](TForm1* main) { QTest::keyClick(main, Qt::Key_Escape); });
        forms().Form23->Edit1->setText(user);
        forms().Form23->Edit2->setText(test_db::rolePassword());
        forms().Form23->Button1->click();
        app_fixture::takeProgramEndRequests();
        ASSERT_EQ(script.pendingSteps(), 0);
        Query who(&dm().ADO_DB);
        who.setSql("select current_user as name");
        who.open();
        ASSERT_EQ(who.field("name").asString(), user);
    }

    long long insert(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params)
    {
        Command c(db.get());
        c.setSql(sql);
        for (const auto& [name, value] : params) c.setParam(name, value);
        return c.executeReturningId();
    }

    std::unique_ptr<Connection> db;
};

// Where a user can go and what they try there: each list of the menu, the receipt orders from
// the stock window's "Приход" and their lines by a double click, a request's lines likewise.
// In a window that offers no write, Enter and a double click on a row must open nothing and
// write nothing either.
struct Visit {
    QMap<QString, QString> offered;   // window class -> its offered writes
    int windows = 0;                  // windows the route opens
};

TEST_F(WindowGrantsTest, EachGroupIsOfferedTheWritesTheServerGrantsIt)
{
    const long long order =
        insert("insert into stk_stocks.stock_in (id_doc, date_in, id_accomp_doc, id_jur_pers, id_department) "
               "values ('права-' || pg_backend_pid(), current_date + 1, '1', 1, 6) returning id",
               {});
    const long long line = insert("insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept) "
                                  "values (:o, (select min(id) from cmn_inventory_items.inventory_items), 2, 1, 1, false) "
                                  "returning id",
                                  {{"o", order}});

    const QString all = QStringLiteral("Добавить, Изменить, Удалить");
    const QString none;
    // Receipt and request lines show no "Изменить" as delivered.
    const QString lines = QStringLiteral("Добавить, Удалить");
    struct Case {
        const char* user;
        const char* window;
        QString offered;
    };
    const char* refBooks[] = {"TForm30", "TForm5", "TForm26", "TForm32", "TForm34", "TForm28", "TForm3", "TForm8", "TForm35"};
    QList<Case> cases;
    for (const char* list : refBooks) {
        cases.append({"econom", list, none});
        cases.append({"lumirova", list, none});
        cases.append({"master", list, all});
    }
    cases += QList<Case>{
        {"econom", "TForm4", none},       {"lumirova", "TForm4", all},                        {"master", "TForm4", all},
        {"econom", "TForm37", none},      {"lumirova", "TForm37", all},                       {"master", "TForm37", all},
        {"econom", "TForm38", none},      {"lumirova", "TForm38", lines + ", Принять все"},   {"master", "TForm38", lines + ", Принять все"},
        {"econom", "TForm41", none},      {"lumirova", "TForm41", all},                       {"master", "TForm41", all},
        {"econom", "TForm42", none},      {"lumirova", "TForm42", lines},                     {"master", "TForm42", lines},
    };

    TForm1* menu = forms().Form1;
    for (const char* user : {"econom", "lumirova", "master"}) {
        SCOPED_TRACE(user);
        logIn(user);
        if (HasFatalFailure()) return;
        DialogsRecorder boxes;
        Visit visit;
        ModalScript script;
        // A window that offers nothing: Enter and a double click on its first row do nothing.
        auto tryWrites = [&](QDialog* w, DataGrid* grid) {
            if (!offeredWrites(w).isEmpty()) return;
            list_modes::press(w, Qt::Key_Return);
            if (grid && grid->model()->rowCount() > 0) doubleClickRow(grid, 0);
        };
        auto look = [&](QDialog* w) {
            ++visit.windows;
            visit.offered[QString::fromLatin1(w->metaObject()->className())] = offeredWrites(w);
        };
        for (QAction* item : {menu->N19, menu->N1, menu->N8, menu->N21, menu->N24, menu->N9, menu->N3, menu->N6,
                              menu->N4, menu->N20}) {
            script.expect<QDialog>([&](QDialog* w) {
                look(w);
                tryWrites(w, w->findChild<DataGrid*>());
            });
            item->trigger();
        }
        // Enter presses "Приход": a mouse button held on it would take the next window's clicks.
        script.expect<TForm36>([&](TForm36* stock) { list_modes::press(stock, Qt::Key_Return); });
        script.expect<TForm37>([&](TForm37* orders) {
            look(orders);
            ASSERT_TRUE(dm().stock_in.locate("id", order));
            doubleClickRow(orders->DBGridEh1, dm().stock_in.recNo() - 1);
        });
        script.expect<TForm38>([&](TForm38* orderLines) {
            look(orderLines);
            tryWrites(orderLines, orderLines->DBGridEh1);
        });
        menu->N15->trigger();
        script.expect<TForm41>([&](TForm41* requests) {
            look(requests);
            doubleClickRow(requests->DBGridEh1, 0);
        });
        script.expect<TForm42>([&](TForm42* requestLines) { look(requestLines); });
        menu->N17->trigger();

        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("\n").toStdString();
        EXPECT_EQ(script.pendingSteps(), 0);
        EXPECT_EQ(script.shown().size(), visit.windows + 1) << "no window opened but the route's";
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join("\n").toStdString();
        for (const Case& c : cases) {
            if (QString::fromLatin1(c.user) != user) continue;
            EXPECT_EQ(visit.offered.value(c.window, "(not opened)").toStdString(), c.offered.toStdString())
                << c.window;
        }
        if (QString::fromLatin1(user) == "econom") {
            Query accepted(db.get());
            accepted.setSql("select accept from stk_stocks.spec_in where id = :id");
            accepted.setParam("id", line);
            accepted.open();
            EXPECT_FALSE(accepted.field("accept").asBool()) << "the double click took the line into stock";
        }
    }
    Command cleanup(db.get());
    cleanup.setSql("delete from stk_stocks.stock_in where id = :id");
    cleanup.setParam("id", order);
    cleanup.execute();
}

// A grant taken back after login: the window still offers the action, the server refuses it,
// and the box says so with the window whose action it was.
TEST_F(WindowGrantsTest, AGrantRevokedAfterLoginIsRefusedWithTheWindowNamed)
{
    db->execSimple("drop role if exists erp_test_revoked_login");
    db->execSimple("drop role if exists erp_test_revoked");
    db->execSimple("create role erp_test_revoked nologin in role erp_users");
    db->execSimple("grant insert, update, delete on cmn_contractor.jur_person to erp_test_revoked");
    db->execSimple(("create role erp_test_revoked_login login in role erp_test_revoked password '"
                    + test_db::rolePassword() + "'")
                       .toUtf8());
    logIn("erp_test_revoked_login");
    db->execSimple("revoke delete on cmn_contractor.jur_person from erp_test_revoked");

    DialogsRecorder boxes;
    boxes.answer(QMessageBox::Yes);   // "Удалить строку?"
    ModalScript script;
    script.expect<QDialog>([&](QDialog* contractors) {
        QPushButton* remove = nullptr;
        for (QPushButton* b : contractors->findChildren<QPushButton*>())
            if (b->text() == "Удалить") remove = b;
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isEnabled()) << "granted when the user logged in";
        ASSERT_GT(dm().jur_person.recordCount(), 0);
        QTest::mouseClick(remove, Qt::LeftButton);
    });
    forms().Form1->N24->trigger();
    EXPECT_EQ(script.pendingSteps(), 0);

    ASSERT_EQ(boxes.shown().size(), 2) << boxes.texts().join("\n").toStdString();
    const QString refusal = boxes.shown().at(1).text;
    EXPECT_TRUE(refusal.startsWith("Недостаточно прав")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("«Контрагенты»")) << refusal.toStdString();
    EXPECT_TRUE(boxes.shown().at(1).detail.contains("jur_person"))
        << "the server's text stays as detail: " << boxes.shown().at(1).detail.toStdString();

    app_fixture::endLogin();
    db->execSimple("drop role erp_test_revoked_login");
    db->execSimple("revoke all on cmn_contractor.jur_person from erp_test_revoked");
    db->execSimple("drop role erp_test_revoked");
}

}  // namespace

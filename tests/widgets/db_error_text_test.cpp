// The error box of a server failure: a Russian sentence chosen by the SQLSTATE (and the field
// the server names), the server's own text kept as the box's detail.
#include "data/command.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "query_fixture.h"
#include "widgets/db_error_text.h"
#include "widgets/dialogs.h"
#include "widgets/dialogs_recorder.h"
#include "widgets/field_labels.h"

#include <gtest/gtest.h>

namespace {

class ServerErrorText : public QueryFixture {
protected:
    // The box shown for the statement, run in a transaction rolled back afterwards.
    static ShownDialog boxFor(const QString& sql)
    {
        // The recorder is read after the statement for the boxes Dialogs::dbError showed.
        DialogsRecorder boxes;
        try {
            // rollback is destroyed while the exception unwinds, before the catch block shows the
            // box.
            Transaction rollback(*connection_);
            Command command(connection_.get());
            command.setSql(sql);
            command.execute();
            // If the statement succeeds, no box is shown, and the count check below returns an
            // empty ShownDialog.
            ADD_FAILURE() << "the statement succeeded: " << sql.toStdString();
        } catch (const DbError& e) {
            Dialogs::dbError(nullptr, e);
        }
        // Any number of boxes other than one gives a default ShownDialog, whose kind and text then
        // fail the caller's checks.
        if (boxes.shown().size() != 1) return {};
        return boxes.shown().front();
    }
};

// In the second test, sql holds an SQLSTATE code instead of a statement.
struct Case {
    const char* what;
    const char* sql;
    const char* text;
};

TEST_F(ServerErrorText, EachRefusalOfTheServerIsARussianSentenceWithTheServerTextAsDetail)
{
    // Only registered columns are named in the sentence; a column without a label gets the generic
    // wording, as the paired cases below show.
    registerFieldLabels("stk_stocks.stock_in", {{"id_department", "Склад"}, {"id_doc", "Номер"}});
    registerFieldLabels("stk_stocks.spec_in", {{"id_gds", "ТМЦ"}});
    // Each case pairs a statement the server refuses with the exact sentence expected; the two
    // date cases share one sentence although one fails the parse and the other the range.
    const Case cases[] = {
        {"a reference to nothing, the field labelled",
         "insert into stk_stocks.stock_in (id_doc, id_department) values ('1', -5)",
         "Не выбрано: Склад. Выберите значение из списка и повторите запись."},
        {"a reference to nothing, the field unknown to the windows",
         "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds) values (-1, "
         "(select min(id) from cmn_inventory_items.inventory_items), (select min(id) from cmn_msm.msm), 1)",
         "Не выбрано значение из справочника (или его удалил другой пользователь). "
         "Выберите значение из списка и повторите запись."},
        {"a row still used elsewhere",
         "delete from cmn_department.department where id_key in (select id_department from stk_stocks.stock_in)",
         "Запись используется в других документах, удалить её нельзя."},
        {"a required value, the field labelled",
         "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds) values "
         "((select min(id) from stk_stocks.stock_in), null, (select min(id) from cmn_msm.msm), 1)",
         "Не заполнено: ТМЦ. Заполните поле и повторите запись."},
        {"a required value, the field unknown to the windows",
         "insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds) values "
         "((select min(id) from stk_stocks.stock_in), (select min(id) from cmn_inventory_items.inventory_items), "
         "(select min(id) from cmn_msm.msm), null)",
         "Не заполнено обязательное поле. Заполните его и повторите запись."},
        {"a text longer than the column",
         "insert into stk_stocks.stock_in (id_doc) values (repeat('я', 300))",
         "Текст длиннее 254 знаков. Сократите его и повторите запись."},
        {"a malformed number", "select 'abc'::numeric",
         "Неверно записано число. Исправьте значение и повторите действие."},
        {"a malformed date", "select 'вчера'::date",
         "Неверно записана дата. Исправьте значение и повторите действие."},
        {"a date out of range", "select '2024-13-45'::date",
         "Неверно записана дата. Исправьте значение и повторите действие."},
        {"a duplicate",
         "insert into stk_stocks.stock_in (id) select id from stk_stocks.stock_in limit 1",
         "Такая запись уже есть. Измените значение и повторите запись."},
        {"a cancelled statement", "select pg_cancel_backend(pg_backend_pid()), pg_sleep(5)",
         "Запрос отменён, данные не сохранены. Повторите действие."},
        {"a routine's own Russian refusal passes as it is",
         "do $$ begin raise exception 'Запись смены 5 уже принята' using errcode = 'check_violation'; end $$",
         "Запись смены 5 уже принята"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownDialog box = boxFor(c.sql);
        EXPECT_EQ(box.kind, ShownDialog::Error);
        EXPECT_EQ(box.caption, "Ошибка");
        // On a mismatch the actual text is printed, which a Russian comparison would otherwise
        // leave hard to read.
        EXPECT_EQ(box.text, c.text) << box.text.toStdString();
    }
    // The too-long case also checks that the server's own text is kept as the detail and is not
    // repeated inside the sentence.
    const ShownDialog tooLong = boxFor("insert into stk_stocks.stock_in (id_doc) values (repeat('я', 300))");
    EXPECT_FALSE(tooLong.detail.isEmpty()) << "the server's text stays reachable";
    EXPECT_FALSE(tooLong.text.contains(tooLong.detail));
    // A routine's P0001 exception shows its own message with no detail.
    EXPECT_TRUE(boxFor("do $$ begin raise exception 'Своё' using errcode = 'P0001'; end $$").detail.isEmpty())
        << "a routine's message is the whole story";
}

// Failures the server (or the connection) reports outside a statement the test can provoke
// here: the text follows the SQLSTATE alone, whatever language the server's text is in.
TEST(ServerErrorTextByState, ClassesWithoutAStatementToProvokeThem)
{
    // Each state here has a fixed sentence; the server's words passed with it never reach the
    // text.
    const Case cases[] = {
        {"deadlock", "40P01", "Действие не выполнено: другой пользователь в это время менял те же данные. Повторите действие."},
        {"serialization", "40001", "Действие не выполнено: другой пользователь в это время менял те же данные. Повторите действие."},
        {"lost connection", "08006", "Нет связи с сервером. Данные не сохранены, повторите действие."},
        {"failed connection", "08001", "Не удалось подключиться к серверу. Проверьте сеть и настройки подключения, затем повторите."},
        {"busy connection", "55006", "Предыдущий запрос ещё выполняется. Дождитесь его окончания и повторите действие."},
        {"administrator shutdown", "57P01", "Сервер остановлен или перезапускается. Данные не сохранены; повторите действие через минуту."},
        {"crash shutdown", "57P02", "Сервер остановлен или перезапускается. Данные не сохранены; повторите действие через минуту."},
        {"cannot connect now", "57P03", "Сервер остановлен или перезапускается. Данные не сохранены; повторите действие через минуту."},
        {"privilege", "42501", "Недостаточно прав: сервер не разрешил вам это действие. Если оно нужно вам по работе, обратитесь к администратору."},
        {"unknown", "XX000", "Сервер не выполнил действие. Повторите его; если ошибка повторится, покажите администратору подробности."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DbError is built from a message and a state, with no server behind it.
        EXPECT_EQ(dbErrorText(DbError("server's own words", c.sql)), c.text)
            << dbErrorText(DbError("server's own words", c.sql)).toStdString();
    }
    // A DbError with only a message has no SQLSTATE, and its text passes through unchanged.
    EXPECT_EQ(dbErrorText(DbError("Запись изменена или удалена другим пользователем")),
              "Запись изменена или удалена другим пользователем")
        << "the client's own messages have no SQLSTATE and pass as they are";
}

}  // namespace

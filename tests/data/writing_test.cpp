// Writing through the dataset layer: commands, transactions and whole-table editing.
#include "data/command.h"
#include "data/connection.h"
#include "data/db_error.h"
#include "data/table.h"
#include "data/transaction.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh connection with two temp tables: stamp has no key, and doc has a serial
// key and a not-null text column.
class WritingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = test_db::open();
        conn_->execSimple("create temp table stamp(d int, t int, delim text)");
        conn_->execSimple("create temp table doc(id serial primary key, s text not null)");
    }

    long long count(const char* table)
    {
        Query q(conn_.get());
        q.setSql(QString("select count(*) as n from ") + table);
        q.open();
        // The count is read through its alias n.
        return q.field("n").asInt64();
    }

    std::unique_ptr<Connection> conn_;
};

}  // namespace

TEST_F(WritingTest, CommandExecutesWithParametersAndReturnsTheNewId)
{
    Command insert(conn_.get());
    insert.setSql("insert into doc(s) values(:s) returning id");
    insert.setParam("s", "первый");
    const long long first = insert.executeReturningId();
    insert.setParam("s", "it's");
    // The serial key hands out consecutive ids, so the second insert gets first + 1.
    EXPECT_EQ(insert.executeReturningId(), first + 1);

    Command update(conn_.get());
    update.setSql("update doc set s = s || '!' where id >= :id");
    update.setParam("id", first);
    // execute returns the number of affected rows; both rows have id >= first.
    EXPECT_EQ(update.execute(), 2);

    Command bad(conn_.get());
    bad.setSql("insert into doc(s) values(null)");
    // The not-null violation throws and inserts nothing, so the count stays at 2.
    EXPECT_THROW(bad.execute(), DbError);
    EXPECT_EQ(count("doc"), 2);
}

TEST_F(WritingTest, TransactionCommitsTogetherOrNotAtAll)
{
    Command insert(conn_.get());
    insert.setSql("insert into doc(s) values(:s)");
    try {
        Transaction tx(*conn_);
        insert.setParam("s", "a");
        insert.execute();
        insert.setParam("s", QVariant());  // violates not null
        insert.execute();
        tx.commit();
    } catch (const DbError&) {
    }
    // The throw leaves the scope before commit, so the Transaction's destructor rolls back the row
    // that had already been inserted.
    EXPECT_EQ(count("doc"), 0) << "the half-written row was rolled back";
    EXPECT_FALSE(conn_->inTransaction());

    {
        Transaction outer(*conn_);
        insert.setParam("s", "kept");
        insert.execute();
        {
            Transaction inner(*conn_);
            insert.setParam("s", "dropped");
            insert.execute();
        }  // not committed: back to the savepoint
        outer.commit();
    }
    EXPECT_EQ(count("doc"), 1);
}

TEST_F(WritingTest, TableWithoutKeyAppendsEditsAndPosts)
{
    Table ver(conn_.get());
    ver.setTableName("stamp");
    ver.open();
    EXPECT_TRUE(ver.isEmpty());

    ver.edit();  // an empty table appends
    EXPECT_EQ(ver.state(), Table::State::Insert);
    ver.setFieldValue("d", 20221102);
    ver.setFieldValue("t", 78124);
    ver.post();
    EXPECT_EQ(ver.recordCount(), 1);
    EXPECT_EQ(ver.field("d").asInt(), 20221102);
    // delim was never set, so the new row keeps it null.
    EXPECT_TRUE(ver.field("delim").isNull());

    ver.edit();
    ver.setFieldValue("t", 80000);
    ver.post();
    EXPECT_EQ(ver.recordCount(), 1);
    EXPECT_EQ(ver.field("t").asInt(), 80000);
    EXPECT_EQ(ver.field("d").asInt(), 20221102);
    EXPECT_EQ(ver.fieldName(0), "d") << "the table's own columns keep their positions";

    ver.edit();
    ver.setFieldValue("t", 1);
    // cancel drops the pending change, so t goes back to the posted 80000.
    ver.cancel();
    EXPECT_EQ(ver.field("t").asInt(), 80000);
}

// The dataset layer against the real server: type words, parameters, cursor, sort, filter.
#include "data/connection.h"
#include "data/db_error.h"
#include "data/filter_expr.h"
#include "data/query.h"
#include "support/test_db.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Tests Query against a live server: the type of each field, named parameters, cursor movement and
// locate, sorting and filtering of the fetched rows, and server errors. QueryTest opens a
// connection per test through test_db. Its open helper builds and opens a Query over literal SQL,
// and column walks the visible rows collecting one field's text. kPeople is a nine-row list mixing
// Cyrillic, Latin, digits, an apostrophe, case pairs and nulls, which the sort, filter and locate
// tests rely on.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override { conn_ = test_db::open(); }

    // Opens a query over literal rows, so that the tests depend on no table.
    std::unique_ptr<Query> open(const QString& sql)
    {
        auto q = std::make_unique<Query>(conn_.get());
        q->setSql(sql);
        q->open();
        return q;
    }

    // Stops when recNo reaches recordCount rather than on eof, so it never steps past the last
    // row. On an empty list isEmpty ends the loop at once.
    QStringList column(Query& q, const QString& name)
    {
        QStringList out;
        for (q.first(); !q.isEmpty(); q.next()) {
            out << q.field(name).asString();
            if (q.recNo() == q.recordCount()) break;
        }
        return out;
    }

    std::unique_ptr<Connection> conn_;
};

// ids 1 to 9. Row 6 has a null name, row 3 a null price and row 4 a null date, while rows 2 and 7
// differ only in the case of their name.
const char* kPeople =
    "select * from (values (1, 'Яковлев', 10.50::numeric(15,4), date '2024-03-01'),"
    " (2, 'арбузов', 2.25, date '2023-12-31'), (3, 'Ёлкин', null, date '2024-01-15'),"
    " (4, 'Ежов', 100, null), (5, 'Abbott', 9.99, date '2024-03-01'),"
    " (6, null, 1, date '2022-01-01'), (7, 'Арбузов', 3, date '2024-02-02'),"
    " (8, '10 штук', 4, date '2024-02-02'), (9, 'O''Brien', 5, date '2024-02-02'))"
    " v(id, name, price, d)";

}  // namespace

TEST_F(QueryTest, ReadsEachTypeWord)
{
    // A 9000-character text of one non-ASCII letter, bound through :t.
    const QString longText = QString(9000, QChar(0x0416));  // longer than any old driver limit
    auto q = std::make_unique<Query>(conn_.get());
    q->setSql("select true as b, 7::int2 as si, 8::int4 as i, 9::int8 as bi, 42::numeric(15,0) as id15,"
              " 12.3456::numeric(15,4) as m, 1234567890123456789012.123456::numeric as n,"
              " 0.25::float8 as f, :t::text as t, date '2024-02-29' as d,"
              " timestamp '2024-02-29 13:45:06.5' as ts, null::int as nul");
    q->setParam("t", longText);
    q->open();

    const struct {
        const char* name;
        FieldType type;
        const char* text;
    } expected[] = {
        {"b", FieldType::Bool, "1"},
        {"si", FieldType::SmallInt, "7"},
        {"i", FieldType::Int, "8"},
        {"bi", FieldType::BigInt, "9"},
        {"id15", FieldType::Id15, "42"},
        {"m", FieldType::Money, "12.3456"},
        {"n", FieldType::Numeric, "1234567890123456789012.123456"},
        {"f", FieldType::Float, "0.25"},
        {"d", FieldType::Date, "29.02.2024"},
        {"ts", FieldType::Timestamp, "29.02.2024 13:45:06"},
    };
    for (const auto& e : expected) {
        // Besides each FieldType, displayText gives a boolean as "1", a date as dd.MM.yyyy and a
        // timestamp to the second: "13:45:06.5" shows as "13:45:06", while asDateTime keeps the
        // 500 ms.
        EXPECT_EQ(q->fieldType(q->fieldIndex(e.name)), e.type) << e.name;
        EXPECT_EQ(q->field(e.name).displayText(), QString(e.text)) << e.name;
    }
    EXPECT_EQ(q->field("b").asInt(), 1);
    EXPECT_EQ(q->field("id15").asInt64(), 42);
    // numeric(15,0) is held as a 64-bit integer rather than as a decimal.
    EXPECT_EQ(q->field("id15").value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(q->field("m").asDecimal(), Decimal::parse("12.3456").value());
    EXPECT_EQ(q->field("d").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q->field("ts").asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 6, 500)));
    EXPECT_EQ(q->field("t").asString(), longText) << "text is read whole";
    EXPECT_TRUE(q->field("nul").isNull());
    EXPECT_FALSE(q->field("nul").value().isValid());
    // An unknown field name throws DbError rather than giving a null field.
    EXPECT_THROW(q->field("no_such_field"), DbError);
}

TEST_F(QueryTest, BindsParametersAndKeepsThemForTheNextOpen)
{
    Query q(conn_.get());
    // :n inside a quoted literal or a dollar-quoted string stays text; only the bare occurrences
    // are parameters.
    q.setSql("select :n::int + 1 as n, ':n' as quoted, $$:n$$ as dollar, :d as d, :s as s");
    q.setParam("n", 41);
    q.setParam("d", QDate(2024, 1, 9));
    // Bound as a value, so the text comes back unchanged and nothing in it is executed.
    q.setParam("s", "Robert'); drop table x;--");
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 42);
    EXPECT_EQ(q.field("quoted").asString(), ":n");
    EXPECT_EQ(q.field("dollar").asString(), ":n");
    EXPECT_EQ(q.field("d").asDate(), QDate(2024, 1, 9)) << "dates bind as dates";
    EXPECT_EQ(q.field("s").asString(), "Robert'); drop table x;--");

    q.close();
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 42) << "a parameter keeps its value across close and open";
    // An invalid QDate binds as SQL null.
    q.setParam("d", QDate());
    q.refresh();
    EXPECT_TRUE(q.field("d").isNull()) << "an invalid date is a missing one";
    // The new SQL text reuses the kept n of 41: 41 * 2 = 82.
    q.setSql("select :n::int * 2 as n");
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 82) << "and across a new SQL text naming it again";
}

TEST_F(QueryTest, CursorMovesOverVisibleRowsAndLocatesByValue)
{
    auto q = open(kPeople);
    // Opening leaves the cursor on row 1.
    EXPECT_EQ(q->recordCount(), 9);
    EXPECT_EQ(q->recNo(), 1);
    q->last();
    EXPECT_EQ(q->field("id").asInt(), 9);
    q->next();
    EXPECT_TRUE(q->eof());
    q->first();
    // prior from the first row sets bof and the cursor stays on row 1.
    q->prior();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->recNo(), 1);

    // A case-insensitive search finds the first match in row order, id 2. The case-sensitive
    // "Арбузов" skips it and finds id 7.
    EXPECT_TRUE(q->locate("name", "арбузов", Query::CaseInsensitive));
    EXPECT_EQ(q->field("id").asInt(), 2);
    EXPECT_TRUE(q->locate("name", "Арбузов"));
    EXPECT_EQ(q->field("id").asInt(), 7);
    // A numeric column located by its text: the price of row 4 is 100.
    EXPECT_TRUE(q->locate("price", "100"));
    EXPECT_EQ(q->recNo(), 4);
    EXPECT_FALSE(q->locate("name", "никто"));
    EXPECT_EQ(q->recNo(), 4) << "a failed locate leaves the cursor";
    // No name starts with "ябл", while "як" matches "Яковлев" ignoring case.
    EXPECT_TRUE(q->locate("name", "ябл", Query::PartialKey | Query::CaseInsensitive) == false);
    EXPECT_TRUE(q->locate("name", "як", Query::PartialKey | Query::CaseInsensitive));
    EXPECT_EQ(q->field("id").asInt(), 1);

    // An empty result has recNo 0, is at eof, and reads every field as null.
    auto empty = open("select 1 as id where false");
    EXPECT_EQ(empty->recNo(), 0);
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->field("id").isNull());
}

TEST_F(QueryTest, SortsTextInRussianOrderNumbersAndDatesByValueNullsFirst)
{
    auto q = open(kPeople);
    q->setSort("name ASC");
    // The null name sorts first and shows as "". Digits come before Latin and Latin before
    // Cyrillic, lowercase comes before uppercase of the same letters, and Ё falls next to Е rather
    // than after Я.
    EXPECT_EQ(column(*q, "name"),
              (QStringList{"", "10 штук", "Abbott", "O'Brien", "арбузов", "Арбузов", "Ежов", "Ёлкин", "Яковлев"}));
    q->setSort("price DESC");
    // Descending by price gives 100, 10.50, 9.99, 5, 4, 3, 2.25, 1, and then the null of id 3,
    // which sorts first ascending and so last here.
    EXPECT_EQ(column(*q, "id"), (QStringList{"4", "1", "5", "9", "8", "7", "2", "6", "3"}));
    q->setSort("d DESC, name ASC");
    // Newest date first, ties broken by name: 2024-03-01 gives ids 5 and 1, 2024-02-02 gives 8, 9
    // and 7, then 3, 2, 6, and the null date of id 4 last.
    EXPECT_EQ(column(*q, "id"), (QStringList{"5", "1", "8", "9", "7", "3", "2", "6", "4"}));
    EXPECT_EQ(q->sort(), "d DESC, name ASC");
    // A sort on an unknown column throws DbError.
    EXPECT_THROW(q->setSort("nope ASC"), DbError);
}

TEST_F(QueryTest, SortKeepsTheCurrentRowAndFollowsTheSignal)
{
    auto q = open(kPeople);
    q->setRecNo(3);  // Ёлкин
    QSignalSpy current(q.get(), &Query::currentChanged);
    // Sorting by name descending puts Ёлкин second, after Яковлев. The cursor follows the record,
    // and currentChanged carries its new row number, 2.
    q->setSort("name DESC");
    EXPECT_EQ(q->field("name").asString(), "Ёлкин");
    EXPECT_EQ(q->recNo(), 2);
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).toInt(), 2);
}

TEST_F(QueryTest, FiltersByPrefixEqualityAndComparison)
{
    auto q = open(kPeople);
    q->setFiltered(true);
    const struct {
        QString filter;
        QStringList ids;
    } cases[] = {
        {"name like 'арб%'", {"2", "7"}},
        {"name like 'АРБ%'", {"2", "7"}},
        {"name like 'е%'", {"4"}},
        {"name like '%уз%'", {"2", "7"}},
        {"name like " + filterLiteral("O'B") .chopped(1) + "%'", {"9"}},
        {"id=5", {"5"}},
        {"id<2", {"1"}},
        {"price>=10 or id=6", {"1", "4", "6"}},
        {"d='02.02.2024' and not (id=8)", {"7", "9"}},
        {"name=null", {"6"}},
        {"", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    // like ignores case, so 'АРБ%' finds what 'арб%' finds, and a '%' at each end finds inner
    // text. "name=null" matches the null name, dates are written dd.mm.yyyy, and an empty filter
    // shows all nine rows. chopped(1) drops the closing quote from filterLiteral so that "%'" can
    // be appended.
    for (const auto& c : cases) {
        q->setFilter(c.filter);
        EXPECT_EQ(column(*q, "id"), c.ids) << c.filter.toStdString();
    }
    q->setFilter("name like 'арб%'");
    // Switching filtering off shows every row but keeps the filter text, which applies again when
    // it is switched back on.
    q->setFiltered(false);
    EXPECT_EQ(q->recordCount(), 9);
    q->setFiltered(true);
    EXPECT_EQ(q->recordCount(), 2);
}

TEST_F(QueryTest, TypedWildcardsAndBackslashMatchThemselves)
{
    // Each row is a decoy for the others: a wildcard taken as one would list it.
    auto q = open("select * from (values (1, '50%'), (2, '50x'), (3, '_у'), (4, 'Бухгалтерия'),"
                  " (5, '*Важно'), (6, 'a*b'), (7, 'axb'), (8, 'c\\d'), (9, 'cd'), (10, '%'),"
                  " (11, 'O''Brien_2')) v(id, s)");
    q->setFiltered(true);
    const struct {
        QString filter;
        QStringList ids;
    } cases[] = {
        {startsWithFilter("s", "_у"), {"3"}},
        {startsWithFilter("s", "%"), {"10"}},
        {startsWithFilter("s", "*"), {"5"}},
        {startsWithFilter("s", "50%"), {"1"}},
        {startsWithFilter("s", "a*"), {"6"}},
        {startsWithFilter("s", "c\\"), {"8"}},
        {startsWithFilter("s", "o'brien_"), {"11"}},
        {startsWithFilter("s", "Бух"), {"4"}},
        // Escapes written by hand, also inside the pattern.
        {"s like '%\\%'", {"1", "10"}},
        {"s like '_\\*%'", {"6"}},
        {"s like 'c\\\\d'", {"8"}},
        {"s like '\\_%'", {"3"}},
    };
    // startsWithFilter escapes %, _, * and the backslash, so each matches only itself, and it
    // ignores case: "50%" finds only '50%', and "o'brien_" finds 'O''Brien_2'. The hand-written
    // cases escape with a backslash.
    for (const auto& c : cases) {
        q->setFilter(c.filter);
        EXPECT_EQ(column(*q, "id"), c.ids) << c.filter.toStdString();
    }

    // Typed one character at a time, each filter narrowing the last, as in a filter box.
    auto typed = open(q->sql());
    typed->setFiltered(true);
    QStringList shown;
    for (const QString text : {"5", "50", "50%"}) {
        typed->setFilter(startsWithFilter("s", text));
        shown << column(*typed, "id").join(',');
    }
    // "5" and "50" both match '50%' and '50x'; "50%" matches only id 1.
    EXPECT_EQ(shown, (QStringList{"1,2", "1,2", "1"}));
}

TEST_F(QueryTest, NarrowingAPrefixGivesTheSameRowsAsAFreshFilter)
{
    auto q = open("select g as id, chr(1040 + g % 5) || chr(1072 + g % 7) || g as s from generate_series(1, 2000) g");
    q->setFiltered(true);
    QString typed;
    for (const QString letter : {"Б", "в", "1"}) {
        typed += letter;
        // Each filter extends the previous prefix, and the narrowed rows must equal the same
        // filter applied to a fresh query.
        q->setFilter("s like '" + typed + "%'");
        const QStringList narrowed = column(*q, "id");
        auto fresh = open(q->sql());
        fresh->setFilter("s like '" + typed + "%'");
        fresh->setFiltered(true);
        EXPECT_EQ(narrowed, column(*fresh, "id")) << typed.toStdString();
    }
    q->setFilter("s like 'Бв%'");  // widening again scans every row
    auto fresh = open(q->sql());
    // The fresh query's prefix differs only in case, and it must still give the same rows as the
    // wider filter on q.
    fresh->setFilter("s like 'бВ%'");
    fresh->setFiltered(true);
    EXPECT_EQ(column(*q, "id"), column(*fresh, "id"));
}

// The text columns are indexed after the open, while the list is shown: a re-read, a close,
// a drop or a filter at once after the open must neither read a cleared result nor miss rows.
TEST_F(QueryTest, ListReReadClosedOrFilteredWhileItsTextIsIndexed)
{
    const QString sql = "select g as id, 'к' || g as s, md5(g::text) as h from generate_series(1, 200000) g";
    for (int round = 0; round < 3; ++round) {
        auto dropped = open(sql);   // destroyed at once at the end of the round
        auto q = open(sql);
        q->refresh();
        q->close();
        q->open();
        q->setFiltered(true);
        q->setFilter("s like 'к1%'");
        // 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111.
        EXPECT_EQ(q->recordCount(), 111111);   // 1, 10-19, 100-199, ..., 100000-199999
        q->setFilter("h like 'ab%'");
        // The server counts the rows with the same md5 prefix, giving the number the filter must
        // reach.
        auto count = open("select count(*) as n from generate_series(1, 200000) g where md5(g::text) like 'ab%'");
        EXPECT_EQ(q->recordCount(), count->field("n").asInt());
    }
}

TEST_F(QueryTest, BadFilterRaisesAndLeavesTheListAsItWas)
{
    auto q = open(kPeople);
    q->setFiltered(true);
    q->setFilter("id<5");
    // A typed apostrophe spliced into the text cannot be parsed; quoting it with
    // filterLiteral is how windows avoid that.
    EXPECT_THROW(q->setFilter("name like 'O'B%'"), DbError);
    // The failed set leaves the filter text as it was, along with the four rows of id<5.
    EXPECT_EQ(q->filter(), "id<5");
    EXPECT_EQ(q->recordCount(), 4);
    // An unknown column, and a non-number compared with an integer column, also throw.
    EXPECT_THROW(q->setFilter("nope=1"), DbError);
    EXPECT_THROW(q->setFilter("id=abc"), DbError);
}

TEST_F(QueryTest, ReopenLosesTheSortKeepsTheFilterAndRefreshKeepsThePosition)
{
    auto q = open(kPeople);
    q->setSort("name DESC");
    q->setFilter("id>2");
    q->setFiltered(true);
    q->close();
    q->open();
    // Closing and opening drops the sort but keeps both the filter text and the filtered flag.
    EXPECT_EQ(q->sort(), "");
    EXPECT_EQ(column(*q, "id"), (QStringList{"3", "4", "5", "6", "7", "8", "9"}));

    q->setRecNo(4);
    // refresh re-reads the rows and keeps the row number: row 4 of ids 3 to 9 is id 6.
    q->refresh();
    EXPECT_EQ(q->recNo(), 4);
    EXPECT_EQ(q->field("id").asInt(), 6);
}

TEST_F(QueryTest, ServerErrorCarriesTheServerMessageAndTheConnectionStaysUsable)
{
    Query q(conn_.get());
    q.setSql("select 1/0");
    try {
        q.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "division by zero");
        EXPECT_EQ(e.sqlState(), "22012");
    }
    // The failed open leaves the query closed, and the next query on the same connection still
    // runs.
    EXPECT_FALSE(q.isOpen());
    auto ok = open("select 5 as five");
    EXPECT_EQ(ok->field("five").asInt(), 5);
}

TEST_F(QueryTest, WrongPasswordFailsWithoutShowingThePassword)
{
    Connection c;
    // The wrong password contains a semicolon, within a connection string.
    c.setConnectionString(test_db::connectionStringFor("erp_admin", "Wr0ngSecret;x"));
    try {
        c.open();
        FAIL() << "expected an error";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains("Wr0ngSecret"));
        // The refusal names the login in whatever language the server speaks.
        EXPECT_TRUE(e.message().contains("erp_admin")) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
}

TEST_F(QueryTest, PrefixFilterAgreesWithACaseInsensitiveStartsWith)
{
    // Texts around the index width: short, long, Cyrillic split at the boundary, mixed case,
    // null and empty.
    auto q = open("select g as id, case when g % 17 = 0 then null when g % 13 = 0 then '' else "
                  "(array['Кронштейн','КРОНШТЕЙН усиленный','кронштейн-2','Крышка','Kronstein','K',"
                  "'Ёлка','ёлочная игрушка','Abcdefgh','abcdefghij','ABCDEFG'])[1 + g % 11] || "
                  "repeat('я', g % 4) end as s from generate_series(1, 400) g");
    q->setFiltered(true);
    const QStringList prefixes = {"к", "К", "кр", "крон", "кроншт", "кронштейн", "КРОНШТЕЙН У",
                                  "кронштейн-2я", "ё", "Ёлочная игр", "abcdefg", "ABCDEFGH",
                                  "abcdefghi", "k", "Kron", "z", ""};
    for (const QString& prefix : prefixes) {
        // The filter must agree with a plain case-insensitive startsWith for every prefix,
        // including "", which matches every non-null text.
        q->setFilter("s like " + filterLiteral(prefix).chopped(1) + "%'");
        QStringList expected;
        auto all = open(q->sql());
        for (int r = 0; r < all->recordCount(); ++r) {
            // Column 1 is s and column 0 is id. Null texts are skipped, as like never matches
            // them.
            const Field f = all->fieldAt(r, 1);
            if (!f.isNull() && f.asString().startsWith(prefix, Qt::CaseInsensitive))
                expected << all->fieldAt(r, 0).asString();
        }
        EXPECT_EQ(column(*q, "id"), expected) << prefix.toStdString();
    }
}

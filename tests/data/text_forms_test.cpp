// Pure text handling of the dataset layer: connection strings, named parameters, decimals.
#include "data/connection_string.h"
#include "data/decimal.h"
#include "data/sql_params.h"

#include <gtest/gtest.h>

// compose is given no port here, so PORT takes 5432. toLibpq keeps only the six keys libpq has a
// counterpart for, renamed: DATABASE to dbname, SERVER to host, PORT to port, UID to user, PWD to
// password and SSLmode to sslmode.
TEST(ConnectionString, ComposesTheClientFormAndMapsKeysToLibpq)
{
    const QString s = connection_string::compose("db.plant", "tav", "ivanov", "secret");
    EXPECT_TRUE(s.startsWith("DRIVER={PostgreSQL UNICODE};DATABASE=tav;SERVER=db.plant;PORT=5432;"
                             "UID=ivanov;PWD=secret;SSLmode=allow;ReadOnly=0;Protocol=7.4;"));
    EXPECT_TRUE(s.endsWith(";D6=-101;OptionalErrors=0;XaOpt=1"));

    const auto libpq = connection_string::toLibpq(s);
    QMap<QByteArray, QByteArray> m;
    // The pairs go into a map so each key is checked by name whatever their order.
    for (const auto& [k, v] : libpq) m[k] = v;
    EXPECT_EQ(m.value("dbname"), "tav");
    EXPECT_EQ(m.value("host"), "db.plant");
    EXPECT_EQ(m.value("port"), "5432");
    EXPECT_EQ(m.value("user"), "ivanov");
    EXPECT_EQ(m.value("password"), "secret");
    EXPECT_EQ(m.value("sslmode"), "allow");
    EXPECT_EQ(m.size(), 6) << "driver options have no libpq counterpart";
}

// SERVER may list several hosts, each with its own port after ":"; the connection then goes
// to the one that accepts writes. A host without a port takes PORT.
TEST(ConnectionString, SeveralHostsBecomeLibpqListsThatAskForTheWritableOne)
{
    struct Case {
        const char* server;
        const char* host;
        const char* port;
        const char* target;   // target_session_attrs, empty: not given
    } cases[] = {
        {"db.plant", "db.plant", "5433", ""},
        {"db1,db2", "db1,db2", "5433,5433", "read-write"},
        {"db1:5432, db2:6543", "db1,db2", "5432,6543", "read-write"},
        {"/run/pg-a:5440,/run/pg-b", "/run/pg-a,/run/pg-b", "5440,5433", "read-write"},
        {"[fe80::1]:5435,10.0.0.2", "fe80::1,10.0.0.2", "5435,5433", "read-write"},
        {"fe80::1", "fe80::1", "5433", ""},
    };
    // Each case goes through compose with PORT 5433. "db1:5432, db2:6543" loses the space after
    // the comma. "/run/pg-b" has no port of its own, so it takes 5433. The brackets around fe80::1
    // are dropped. A bare "fe80::1" is not split at its colons and stays a single host, so no
    // target_session_attrs is given for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        QMap<QByteArray, QByteArray> m;
        for (const auto& [k, v] : connection_string::toLibpq(connection_string::compose(c.server, "d", "u", "p", 5433)))
            m[k] = v;
        EXPECT_EQ(m.value("host"), c.host);
        EXPECT_EQ(m.value("port"), c.port);
        EXPECT_EQ(m.value("target_session_attrs"), c.target);
    }
}

TEST(ConnectionString, AnyPasswordSurvivesTheRoundTrip)
{
    // Each of these passwords contains something a key=value list could misread: a semicolon,
    // braces, a run of closing braces, a leading space, non-ASCII letters or an equals sign.
    for (const QString pw : {"a;b", "{x}", "}}", " lead", "пароль=1", ""}) {
        const auto pairs = connection_string::parse(connection_string::compose("/tmp/s", "d", "u", pw));
        QString got;
        for (const auto& [k, v] : pairs)
            if (k == "PWD") got = v;
        EXPECT_EQ(got, pw);
    }
}

TEST(ConnectionString, TheTlsSettingsReachLibpq)
{
    struct Case {
        connection_string::Tls tls;
        const char* sslmode;
        const char* rootCert;   // null: no sslrootcert given to libpq
    };
    const Case cases[] = {
        {{}, "allow", nullptr},
        {{"require", ""}, "require", nullptr},
        {{"verify-ca", "/etc/erp/root.crt"}, "verify-ca", "/etc/erp/root.crt"},
        {{"verify-full", "C:\\Плант\\корень;1.crt"}, "verify-full", "C:\\Плант\\корень;1.crt"},
    };
    for (const Case& c : cases) {
        QMap<QByteArray, QByteArray> m;
        for (const auto& [k, v] : connection_string::toLibpq(connection_string::compose("h", "d", "u", "p", 5432, c.tls)))
            m[k] = v;
        EXPECT_EQ(m.value("sslmode"), c.sslmode) << c.sslmode;
        EXPECT_EQ(QString::fromUtf8(m.value("sslrootcert")), QString::fromUtf8(c.rootCert ? c.rootCert : ""))
            << c.sslmode;
        EXPECT_EQ(m.contains("sslrootcert"), c.rootCert != nullptr) << c.sslmode;
    }
}

TEST(NamedParameters, BecomePositionalOutsideQuotesCastsAndComments)
{
    struct Case {
        const char* sql;
        const char* expected;
        QStringList names;
    };
    // Names are lowercased, so :D becomes "d" and $2. A repeated name reuses its number, so :a is
    // $1 twice. A "::" cast is not a parameter. Single-quoted text with doubled quotes,
    // double-quoted identifiers, line and block comments, $$ and $q$ bodies, E-strings with a
    // backslash escape, and the array slice [1:2] all pass through untouched.
    const Case cases[] = {
        {"select * from t where id=:id and d>:D", "select * from t where id=$1 and d>$2", {"id", "d"}},
        {"select :a::int, :a + 1", "select $1::int, $1 + 1", {"a"}},
        {"select s_code::t_integer from p where x=':no'", "select s_code::t_integer from p where x=':no'", {}},
        {"select \"odd:name\", 'it''s :x' from t where y=:y", "select \"odd:name\", 'it''s :x' from t where y=$1", {"y"}},
        {"select 1 -- :c\n, :d /* :e */", "select 1 -- :c\n, $1 /* :e */", {"d"}},
        {"select $$ :f $$, $q$ :g $q$, :h", "select $$ :f $$, $q$ :g $q$, $1", {"h"}},
        {"select E'\\' :i', :j", "select E'\\' :i', $1", {"j"}},
        {"select arr[1:2] from t", "select arr[1:2] from t", {}},
    };
    for (const Case& c : cases) {
        const ParsedSql p = parseNamedParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QByteArray(c.expected)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(DecimalValue, ParsesRoundsAndPrints)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Trailing zeros are trimmed and a comma is taken as the decimal point. Values keep six
    // fractional digits and a half rounds to even: 0.0000005 gives 0, 0.0000015 gives 0.000002,
    // and 0.00000051, being above half, gives 0.000001. -0.0000001 rounds to zero and prints as
    // "0" with no sign.
    const Case cases[] = {
        {"12.5000", "12.5"},   {"-0.0000001", "0"},      {"1,25", "1.25"},
        {"0.0000005", "0"},    {"0.0000015", "0.000002"}, {"0.00000051", "0.000001"},
        {"1234567890123456789012.123456", "1234567890123456789012.123456"},
        {"42", "42"},
    };
    for (const Case& c : cases) {
        const auto d = Decimal::parse(c.in);
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QString(c.out)) << c.in;
    }
    // Besides malformed text, a 23-digit integer part is refused, while the 22-digit one above is
    // accepted.
    for (const char* bad : {"", "abc", "1e3", "1.2.3", "12345678901234567890123"})
        EXPECT_FALSE(Decimal::parse(bad).has_value()) << bad;
}

TEST(DecimalValue, RoundsHalvesToEvenAndMultipliesExactly)
{
    // rounded(2) leaves 2.345 at 2.34 because 4 is even, and moves 2.355 to 2.36.
    EXPECT_EQ(Decimal::parse("2.345")->rounded(2).toString(2), "2.34");
    EXPECT_EQ(Decimal::parse("2.355")->rounded(2).toString(2), "2.36");
    // toString(2) alone rounds the same way: -2.345 prints as -2.34.
    EXPECT_EQ(Decimal::parse("-2.345")->toString(2), "-2.34");
    EXPECT_EQ(Decimal::parse("0.5")->rounded(0).toString(), "0");
    EXPECT_EQ(Decimal::parse("1.5")->rounded(0).toString(), "2");
    // (kol_vo - brak) * cena, the piecework sum, without binary rounding errors.
    const Decimal sum = (Decimal::parse("10.1").value() - Decimal::fromInt(3)) * Decimal::parse("1.1").value();
    EXPECT_EQ(sum.toString(), "7.81");
    EXPECT_DOUBLE_EQ(Decimal::parse("0.1")->toDouble(), 0.1);
    // toInt64 truncates toward zero, so -7.9 gives -7 and not -8.
    EXPECT_EQ(Decimal::parse("-7.9")->toInt64(), -7);
}

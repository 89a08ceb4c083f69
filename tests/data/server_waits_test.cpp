// Nothing waits forever and a lost connection heals itself: a silent server, a long
// statement with its cancel, a timer firing meanwhile, a session ended or a server restarted
// between actions or under a statement, a deadlock. The server is one of the test's own
// (support/private_cluster.h), so that its restart disturbs no other suite.
#include "data/command.h"
#include "data/connection.h"
#include "data/connection_string.h"
#include "data/db_error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "data/wait_presenter.h"
#include "support/private_cluster.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

const QString kLost = QStringLiteral("Нет связи с сервером. Данные не сохранены, повторите действие.");

// Stands for the wait box: counts the waits shown and, on the first one, does what the test
// asks (the user's cancel, another session's move).
class ScriptedWaits : public WaitPresenter {
public:
    std::function<void(const std::function<void()>& cancel)> onFirst;
    int begun = 0;
    int ended = 0;

    ScriptedWaits() { previous_ = setWaitPresenter(this); }
    ~ScriptedWaits() override { setWaitPresenter(previous_); }
    void begin(const std::function<void()>& cancel) override
    {
        if (++begun == 1 && onFirst) onFirst(cancel);
    }
    void end() override { ++ended; }

private:
    WaitPresenter* previous_ = nullptr;
};

class ServerWaitsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        cluster = new PrivateCluster;
        if (!cluster->running()) return;
        auto setup = connect();
        setup->execSimple("create table notes(id serial primary key, t text not null)");
    }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(cluster->running()) << cluster->failure().toStdString();
        db = connect();
        other = connect();
    }

    static std::unique_ptr<Connection> connect()
    {
        auto c = std::make_unique<Connection>();
        c->setConnectionString(cluster->connectionString());
        c->open();
        return c;
    }

    // The first column of the first row, read through a Query as the windows read.
    static QString read(Connection& c, const QString& sql, const QVariant& param = {})
    {
        Query q(&c);
        q.setSql(sql);
        if (param.isValid()) q.setParam("p", param);
        q.open();
        return q.field(0).asString();
    }
    static long long write(Connection& c, const QString& sql, const QVariant& param)
    {
        Command command(&c);
        command.setSql(sql);
        command.setParam("p", param);
        return command.execute();
    }
    long long stored(const QString& text) { return read(*other, "select count(*) from notes where t = :p", text).toLongLong(); }

    // Runs a statement of 30 s as a window reads; the SQLSTATE it ended with.
    static QString longStatementEndState(Connection& c)
    {
        try {
            read(c, "select pg_sleep(30)");
        } catch (const DbError& e) {
            return e.sqlState();
        }
        return {};
    }

    static QString sessionOf(Connection& c) { return read(c, "select pg_backend_pid()"); }
    // Ends a session from the other connection, waiting until it is gone.
    void endSession(const QString& pid)
    {
        ASSERT_EQ(read(*other, "select pg_terminate_backend(:p::int, 5000)", pid), "1");
    }

    static inline PrivateCluster* cluster = nullptr;
    std::unique_ptr<Connection> db;
    std::unique_ptr<Connection> other;
};

}  // namespace

TEST(SilentServer, ConnectGivesUpWithinTheConnectTimeout)
{
    // Accepts the connection and never says a word.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ScriptedWaits waits;
    Connection c;
    ConnectionLimits limits;
    limits.connectTimeoutSeconds = 2;
    c.setLimits(limits);
    c.setConnectionString(connection_string::compose("127.0.0.1", "erp", "master", "secret", silent.serverPort()));
    QElapsedTimer clock;
    clock.start();
    QString state;
    try {
        c.open();
    } catch (const DbError& e) {
        state = e.sqlState();
    }
    const qint64 took = clock.elapsed();
    std::printf("connect to a silent server gave up after %lld ms (connect timeout 2 s)\n", took);
    EXPECT_EQ(state, "08001");
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 3000);
    EXPECT_FALSE(c.isOpen());
    // The wait was shown past its delay and is over.
    EXPECT_EQ(waits.begun, 1);
    EXPECT_EQ(waits.ended, 1);
}

TEST_F(ServerWaitsTest, LongStatementShowsTheWaitAndItsCancelStopsItOnTheServer)
{
    ScriptedWaits waits;
    QElapsedTimer clock;
    waits.onFirst = [&](const std::function<void()>& cancel) {
        EXPECT_GE(clock.elapsed(), 450);   // not before the delay
        QTimer::singleShot(100, cancel);   // the user presses "Отменить" a moment later
    };
    clock.start();
    const QString state = longStatementEndState(*db);
    const qint64 took = clock.elapsed();
    std::printf("a 30 s statement cancelled 0.1 s after its wait box showed returned after %lld ms\n", took);
    EXPECT_EQ(state, "57014");
    EXPECT_LT(took, 3000);
    EXPECT_EQ(waits.begun, 1);
    EXPECT_EQ(waits.ended, 1);
    // Nothing runs on the server any more and the connection goes on.
    EXPECT_EQ(read(*other, "select count(*) from pg_stat_activity where query = 'select pg_sleep(30)' "
                           "and state = 'active'"),
              "0");
    EXPECT_EQ(read(*db, "select 7"), "7");
}

// The server stops answering new connections while a statement runs: the cancel request
// itself is never answered. "Отменить" still ends the wait after the cancel grace, the
// connection is given up, and once the server answers again the next action works.
TEST_F(ServerWaitsTest, CancelOnAServerThatNoLongerAnswersEndsTheWaitAfterTheGrace)
{
    ConnectionLimits limits;
    limits.cancelGraceSeconds = 1;
    db->setLimits(limits);
    ScriptedWaits waits;
    waits.onFirst = [&](const std::function<void()>& cancel) {
        ASSERT_TRUE(cluster->setPostmasterStopped(true));
        QTimer::singleShot(100, cancel);
    };
    // Whatever happens, the server answers again after a while, so that a wait that does not
    // end by itself shows as a failure instead of a hung suite.
    std::promise<void> waitOver;
    std::thread resume([over = waitOver.get_future()] {
        over.wait_for(std::chrono::seconds(8));
        cluster->setPostmasterStopped(false);
    });
    QElapsedTimer clock;
    clock.start();
    const QString state = longStatementEndState(*db);
    const qint64 took = clock.elapsed();
    std::printf("a cancel the server never answered returned after %lld ms (grace 1 s)\n", took);
    waitOver.set_value();
    resume.join();
    EXPECT_EQ(state, "57014");
    EXPECT_LT(took, 4000);
    EXPECT_EQ(waits.ended, 1);
    EXPECT_EQ(read(*db, "select 7"), "7");
}

TEST_F(ServerWaitsTest, ATimerFiringDuringAWaitCannotStartASecondStatementOnTheBusyConnection)
{
    ScriptedWaits waits;
    QString refused;
    bool fired = false;
    QTimer::singleShot(800, [&] {
        fired = true;
        try {
            read(*db, "select 1");
        } catch (const DbError& e) {
            refused = e.sqlState();
        }
    });
    EXPECT_EQ(read(*db, "select 5 from pg_sleep(1.5)"), "5");
    EXPECT_TRUE(fired);   // the program went on meanwhile
    EXPECT_EQ(refused, "55006");
    EXPECT_EQ(read(*db, "select 6"), "6");
}

namespace {
enum class Break { SessionEnded, ServerRestarted };
enum class Action { Read, Write };
}  // namespace

TEST_F(ServerWaitsTest, FirstActionAfterTheSessionEndedOrTheServerRestartedWorks)
{
    int round = 0;
    for (const Break broken : {Break::SessionEnded, Break::ServerRestarted}) {
        for (const Action action : {Action::Read, Action::Write}) {
            SCOPED_TRACE(std::string(broken == Break::SessionEnded ? "session ended" : "server restarted")
                         + (action == Action::Read ? ", read" : ", write"));
            EXPECT_EQ(read(*db, "select 1"), "1");
            if (broken == Break::SessionEnded) {
                endSession(sessionOf(*db));
            } else {
                ASSERT_TRUE(cluster->restart()) << cluster->failure().toStdString();
                other = connect();
            }
            const QString text = QStringLiteral("после перерыва %1").arg(++round);
            try {
                if (action == Action::Read)
                    EXPECT_EQ(read(*db, "select :p::text", text), text);
                else
                    EXPECT_EQ(write(*db, "insert into notes(t) values(:p)", text), 1);
            } catch (const DbError& e) {
                ADD_FAILURE() << "the first action failed: " << e.message().toStdString();
            }
            if (action == Action::Write) {
                EXPECT_EQ(stored(text), 1);
            }
        }
    }
}

TEST_F(ServerWaitsTest, SessionEndedUnderAStatementRepeatsAReadAndReportsAChange)
{
    const QString readingSession = sessionOf(*db);
    ScriptedWaits waits;
    waits.onFirst = [&](const std::function<void()>&) { endSession(readingSession); };
    EXPECT_EQ(read(*db, "select 42 from pg_sleep(1)"), "42");

    const QString writingSession = sessionOf(*db);
    EXPECT_NE(writingSession, readingSession);
    ScriptedWaits writeWaits;
    writeWaits.onFirst = [&](const std::function<void()>&) { endSession(writingSession); };
    QString state, message;
    try {
        write(*db, "insert into notes(t) select :p from pg_sleep(1)", "оборванная запись");
    } catch (const DbError& e) {
        state = e.sqlState();
        message = e.message();
    }
    EXPECT_EQ(state, "08006");
    EXPECT_EQ(message, kLost);
    EXPECT_EQ(stored("оборванная запись"), 0);
    EXPECT_EQ(read(*db, "select 3"), "3");
}

TEST_F(ServerWaitsTest, TransactionBrokenUnderItsBodyStoresNothingAndTheNextOneWorks)
{
    const QString session = sessionOf(*db);
    ScriptedWaits waits;
    waits.onFirst = [&](const std::function<void()>&) { endSession(session); };
    QStringList states;
    try {
        Transaction t(*db);
        write(*db, "insert into notes(t) values(:p)", "начало транзакции");
        try {
            read(*db, "select pg_sleep(1)");
        } catch (const DbError& e) {
            states << e.sqlState();
        }
        // The rest of the body must not run on its own on a new connection.
        write(*db, "insert into notes(t) values(:p)", "конец транзакции");
        t.commit();
    } catch (const DbError& e) {
        states << e.sqlState();
    }
    EXPECT_EQ(states, QStringList({"08006", "08006"}));
    EXPECT_EQ(stored("начало транзакции"), 0);
    EXPECT_EQ(stored("конец транзакции"), 0);
    {
        Transaction t(*db);
        write(*db, "insert into notes(t) values(:p)", "следующая транзакция");
        t.commit();
    }
    EXPECT_EQ(stored("следующая транзакция"), 1);
}

TEST_F(ServerWaitsTest, DeadlockIsRepeatedOnceOutsideATransactionAndReportedInsideOne)
{
    // Our statement takes lock 1 and waits for lock 2, which the other session holds; the other
    // session then asks for lock 1. The server ends ours (its deadlock check comes first).
    const QString takesBoth = "insert into notes(t) select :p from (select pg_advisory_xact_lock(1), "
                              "pg_advisory_xact_lock(2)) locks";
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "on its own");
        const QString text = inTransaction ? "взаимная блокировка в транзакции" : "взаимная блокировка";
        other->execSimple("BEGIN");
        other->execSimple("SET LOCAL deadlock_timeout = '10s'");
        read(*other, "select pg_advisory_xact_lock(2)");
        ScriptedWaits waits;
        waits.onFirst = [&](const std::function<void()>&) {
            read(*other, "select pg_advisory_xact_lock(1)");
            other->execSimple("COMMIT");
        };
        QString state;
        try {
            if (inTransaction) {
                Transaction t(*db);
                write(*db, "insert into notes(t) values(:p)", text + " до");
                write(*db, takesBoth, text);
                t.commit();
            } else {
                write(*db, takesBoth, text);
            }
        } catch (const DbError& e) {
            state = e.sqlState();
        }
        // (the other session's own wait for lock 1 may show too)
        EXPECT_GE(waits.begun, 1);
        if (inTransaction) {
            EXPECT_EQ(state, "40P01");
            EXPECT_EQ(stored(text + " до"), 0);
            EXPECT_EQ(stored(text), 0);
        } else {
            EXPECT_EQ(state, "");
            EXPECT_EQ(stored(text), 1);
        }
    }
}

/*
 * Reads the test database's address and accounts from environment variables, each with a fallback.
 * It builds connection strings and Connection objects from them, and runs psql on SQL files as the
 * superuser.
 */
#include "support/test_db.h"

#include "data/connection.h"
#include "data/connection_string.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace test_db {

namespace {
QString env(const char* name, const char* fallback = "")
{
    const QByteArray v = qgetenv(name);
    // A variable that is set but empty counts as unset and gets the fallback.
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(v);
}
}  // namespace

QString server() { return env("ERP_TEST_SERVER", "/var/run/postgresql"); }
QString database() { return env("ERP_TEST_DATABASE", "erp_test"); }
QString sqlDir() { return env("ERP_SQL_DIR", "sql"); }
QString rolePassword() { return env("ERP_TEST_ROLE_PASSWORD"); }

QString connectionStringFor(const QString& user, const QString& password, const QString& db)
{
    // An empty db means the default test database; a non-numeric ERP_TEST_PORT becomes port 0.
    return connection_string::compose(server(), db.isEmpty() ? database() : db, user, password,
                                      env("ERP_TEST_PORT", "5432").toInt());
}

QString connectionString(const QString& db)
{
    return connectionStringFor(env("ERP_TEST_USER", "postgres"), env("ERP_TEST_PASSWORD"), db);
}

std::unique_ptr<Connection> open(const QString& db)
{
    auto c = std::make_unique<Connection>();
    c->setConnectionString(connectionString(db));
    c->open();
    return c;
}

int runPsqlFile(const QString& db, const QString& file, QString* output, const QStringList& variables)
{
    QProcess psql;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The password goes in through the environment, because psql takes no password argument.
    e.insert("PGPASSWORD", env("ERP_TEST_PASSWORD"));
    psql.setProcessEnvironment(e);
    psql.setProcessChannelMode(QProcess::MergedChannels);
    // -X skips any psqlrc so that user settings cannot change the run; ON_ERROR_STOP makes the
    // first failing statement end psql with a non-zero code.
    QStringList args{"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", server(), "-p",
                     env("ERP_TEST_PORT", "5432"), "-U", env("ERP_TEST_USER", "postgres"), "-d", db, "-f", file};
    for (const QString& variable : variables) args << "-v" << variable;
    psql.start("psql", args);
    // A file may run for up to ten minutes.
    psql.waitForFinished(600000);
    if (output) *output = QString::fromUtf8(psql.readAll());
    // A crashed psql gives -1, so it never looks like success (0).
    return psql.exitStatus() == QProcess::NormalExit ? psql.exitCode() : -1;
}

}  // namespace test_db

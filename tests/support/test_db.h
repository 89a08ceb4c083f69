#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// The throwaway database that scripts/test starts and loads from sql/ (install and demo).
// Its address and accounts come from the environment: ERP_TEST_SERVER (socket folder),
// ERP_TEST_PORT, ERP_TEST_DATABASE, ERP_TEST_USER and ERP_TEST_PASSWORD (superuser),
// ERP_TEST_ROLE_PASSWORD (every plant login role), ERP_SQL_DIR (the sql/ folder).
namespace test_db {

QString server();
QString database();
QString sqlDir();
QString rolePassword();

// Connection string of the client's form for the superuser, or for a plant role.
QString connectionString(const QString& database = {});
QString connectionStringFor(const QString& user, const QString& password,
                            const QString& database = {});

// An open connection as the superuser to the test database.
std::unique_ptr<Connection> open(const QString& database = {});

// Runs psql with ON_ERROR_STOP on a file as the superuser, with psql variables ("n=13");
// returns psql's exit code and puts its output into `output`.
int runPsqlFile(const QString& database, const QString& file, QString* output = nullptr,
                const QStringList& variables = {});

}  // namespace test_db

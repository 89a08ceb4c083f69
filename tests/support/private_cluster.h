#pragma once

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own, for what would disturb the suites sharing the test
// cluster: a restart. It listens only on a socket in its own folder and trusts its one
// superuser; it is stopped and removed with the object.
class PrivateCluster {
public:
    PrivateCluster();
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    bool running() const { return running_; }
    QString failure() const { return failure_; }   // why it did not start

    // The client's connection string for the superuser to the database "postgres".
    QString connectionString() const;
    // pg_ctl restart -m fast: every session is ended, as when a plant's server restarts.
    bool restart();
    // Stops (SIGSTOP) or resumes the postmaster alone: new connections are queued by the
    // system and never answered, while the sessions already open go on.
    bool setPostmasterStopped(bool stopped);

private:
    bool pgCtl(const QStringList& arguments);
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir dir_;
    QString bin_;
    bool running_ = false;
    QString failure_;
};

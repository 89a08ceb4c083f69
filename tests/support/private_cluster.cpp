/*
 * Runs a throwaway PostgreSQL server in a temporary folder. The constructor finds the server
 * programs, runs initdb and starts the server with pg_ctl. Each step goes through run, which keeps
 * the failing program's output for failure(), and the constructor stops at the first step that
 * fails. The server listens only on a Unix socket in that folder; restart and setPostmasterStopped
 * act on it afterwards, and the destructor stops it if it started. Under root, every program
 * except chown runs as the postgres user through runuser.
 */
#include "support/private_cluster.h"

#include "data/connection_string.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace {
// initdb makes this the cluster's superuser, and connectionString logs in as it.
const char* kUser = "erp_private";

// The newest installed server's programs (PGBIN overrides).
QString serverBin()
{
    const QString fromEnvironment = qEnvironmentVariable("PGBIN");
    // A non-empty PGBIN is taken as given and is not checked for the programs.
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The folder names are compared as numbers, so "16" sorts after "9"; a plain string sort would
    // make "9" the last one.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // Empty when no version folder exists; the constructor then refuses to start.
    return versions.isEmpty() ? QString() : "/usr/lib/postgresql/" + versions.last() + "/bin";
}
}  // namespace

// dir_ is declared before bin_, so it is created first; QTemporaryDir replaces the XXXXXX with a
// unique suffix.
PrivateCluster::PrivateCluster() : dir_(QDir::tempPath() + "/erp-private-pg.XXXXXX"), bin_(serverBin())
{
    // running_ stays false, so the destructor does not call pg_ctl.
    if (!dir_.isValid() || bin_.isEmpty()) {
        failure_ = "no temporary folder or no PostgreSQL server programs";
        return;
    }
    // PostgreSQL refuses to run as root: then the server runs as the postgres system user.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Under root, the folder is handed to postgres so that initdb, run as postgres, can write into
    // it.
    if (geteuid() == 0 && !run("chown", {"postgres:", dir_.path()})) return;
    // With trust authentication no password is needed on the socket; -N skips waiting for the
    // files to reach the disk.
    if (!run(bin_ + "/initdb", {"-D", dir_.path() + "/data", "-U", kUser, "--auth=trust", "--encoding=UTF8",
                                "--locale=C.UTF-8", "-N"}))
        return;
    // With empty listen_addresses there is no TCP port, so clients reach the server only through
    // the socket in dir_, which is the "host" of connectionString. running_ is true only when
    // pg_ctl -w saw the server start.
    running_ = pgCtl({"-l", dir_.path() + "/server.log", "-o",
                      "-c listen_addresses='' -c unix_socket_directories='" + dir_.path()
                          + "' -p 5432 -c fsync=off",
                      "start"});
}

PrivateCluster::~PrivateCluster()
{
    // Immediate mode does not wait for sessions to end; QTemporaryDir then removes the folder.
    if (running_) pgCtl({"-m", "immediate", "stop"});
}

QString PrivateCluster::connectionString() const
{
    return connection_string::compose(dir_.path(), "postgres", kUser, QString(), 5432);
}

bool PrivateCluster::restart()
{
    // The -l is repeated so that the restarted server logs to the same file.
    return pgCtl({"-m", "fast", "-l", dir_.path() + "/server.log", "restart"});
}

bool PrivateCluster::setPostmasterStopped(bool stopped)
{
    QFile pidFile(dir_.path() + "/data/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return false;
    // The PID is on the first line of postmaster.pid; unreadable text gives 0, and the pid > 0
    // test keeps kill(0, …) from signalling the whole process group.
    const pid_t pid = pidFile.readLine().trimmed().toInt();
    return pid > 0 && ::kill(pid, stopped ? SIGSTOP : SIGCONT) == 0;
}

bool PrivateCluster::pgCtl(const QStringList& arguments)
{
    // -w makes pg_ctl return only after the start, stop or restart has finished, so callers can
    // connect at once.
    return run(bin_ + "/pg_ctl", QStringList{"-D", dir_.path() + "/data", "-w"} + arguments);
}

bool PrivateCluster::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // chown runs as root itself, because postgres could not take over a root-owned folder.
    if (geteuid() == 0 && program != "chown")
        process.start("runuser", QStringList{"-u", "postgres", "--", program} + arguments);
    else
        process.start(program, arguments);
    // Fails on a timeout of 60 s, on a crash or on a non-zero exit. The channels are merged, so
    // failure_ holds stderr too and replaces any earlier failure text.
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok) failure_ = program + ": " + QString::fromLocal8Bit(process.readAll());
    return ok;
}

/*
 * Builds and reads the client's ODBC-style connection strings and turns them into libpq keywords.
 * compose runs each value through quoted and appends driverOptions, and parse undoes that quoting.
 * toLibpq keeps only the keys that have a libpq counterpart, then splits a SERVER list into
 * libpq's host and port lists with splitServers. quoted is declared ahead so that driverOptions,
 * defined before it, can use it.
 */
#include "data/connection_string.h"

namespace connection_string {

namespace {
QString quoted(const QString& value);
}  // namespace

QStringList tlsModes()
{
    return {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
}

QString driverOptions(const Tls& tls)
{
    QString options = ";SSLmode=" + quoted(tls.mode);
    if (!tls.rootCert.isEmpty()) options += ";SSLrootcert=" + quoted(tls.rootCert);
    return options + QStringLiteral(
        ";ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;"
        "ShowSystemTables=0;Fetch=100;UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;"
        "Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"
        "BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;LFConversion=1;UpdatableCursors=1;"
        "TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;LowerCaseIdentifier=0;"
        "D6=-101;OptionalErrors=0;XaOpt=1");
}

namespace {
QString quoted(const QString& value)
{
    // Any ";" or brace, or a blank at either end, calls for braces: "a;b" becomes "{a;b}", and
    // "x}" becomes "{x}}}".
    const bool needsBraces = value.contains(';') || value.contains('{') || value.contains('}')
        || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces) return value;
    QString v = value;
    v.replace("}", "}}");  // a closing brace inside braces is doubled
    return '{' + v + '}';
}
}  // namespace

QString compose(const QString& server, const QString& database, const QString& user,
                const QString& password, int port, const Tls& tls)
{
    return "DRIVER={PostgreSQL UNICODE};DATABASE=" + quoted(database) + ";SERVER=" + quoted(server)
        + ";PORT=" + QString::number(port) + ";UID=" + quoted(user) + ";PWD=" + quoted(password)
        + driverOptions(tls);
}

QList<QPair<QString, QString>> parse(const QString& text)
{
    QList<QPair<QString, QString>> pairs;
    int i = 0;
    const int n = text.size();
    // Each pass skips separators and blanks, takes the key up to the next "=" and reads one value.
    // A trailing fragment without "=" ends parsing and is dropped.
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = text.indexOf('=', i);
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        // A braced value runs to the first single "}", and "}}" stands for one brace. Text after
        // the closing brace up to the next ";" is skipped, so "PWD={a}}b} x;" gives "a}b".
        if (i < n && text[i] == '{') {
            ++i;
            while (i < n) {
                if (text[i] == '}') {
                    if (i + 1 < n && text[i + 1] == '}') {
                        value += '}';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != ';') ++i;
        } else {
            const int end = text.indexOf(';', i);
            value = text.mid(i, (end < 0 ? n : end) - i);
            i = end < 0 ? n : end;
        }
        pairs.append({key, value});
    }
    return pairs;
}

namespace {
// "db1:5432, db2" -> hosts {"db1", "db2"} and ports {"5432", defaultPort}. A port follows the
// last ":" of an entry; an IPv6 address with a port is written in brackets ("[fe80::1]:5432"),
// one without stays as it is.
void splitServers(const QString& server, const QByteArray& defaultPort, QList<QByteArray>& hosts,
                  QList<QByteArray>& ports)
{
    for (QString entry : server.split(',')) {
        entry = entry.trimmed();
        QString port;
        const int colon = entry.lastIndexOf(':');
        const bool bracketed = entry.startsWith('[');
        const bool bareIpv6 = !bracketed && entry.count(':') > 1;
        // A port is split off only after a colon that is not the first character, and in a
        // bracketed entry only right after "]": "[fe80::1]:5432" gives host "fe80::1" and port
        // "5432".
        if (colon > 0 && !bareIpv6 && (!bracketed || entry.at(colon - 1) == ']')) {
            bool isNumber = false;
            // Text after the colon that is not a number, as in "db:x", stays part of the host.
            entry.mid(colon + 1).toInt(&isNumber);
            if (isNumber) {
                port = entry.mid(colon + 1);
                entry.truncate(colon);
            }
        }
        if (bracketed && entry.endsWith(']')) entry = entry.mid(1, entry.size() - 2);
        hosts.append(entry.toUtf8());
        // Each host gets exactly one port entry, so both lists keep the same length. A host
        // without its own port takes PORT, or an empty entry when PORT is absent.
        ports.append(port.isEmpty() ? defaultPort : port.toUtf8());
    }
}
}  // namespace

QList<QPair<QByteArray, QByteArray>> toLibpq(const QString& text)
{
    static const QList<QPair<QString, QByteArray>> mapping = {
        {"DATABASE", "dbname"}, {"SERVER", "host"}, {"PORT", "port"},
        {"UID", "user"},        {"PWD", "password"}, {"SSLMODE", "sslmode"}, {"SSLROOTCERT", "sslrootcert"},
    };
    QList<QPair<QByteArray, QByteArray>> out;
    // Keys match regardless of case, so SSLmode maps to sslmode; keys without a mapping, such as
    // DRIVER, are dropped.
    for (const auto& [key, value] : parse(text)) {
        for (const auto& [odbcKey, libpqKey] : mapping) {
            if (key.compare(odbcKey, Qt::CaseInsensitive) == 0) {
                out.append({libpqKey, value.toUtf8()});
                break;
            }
        }
    }

    // Several servers, or a port written with the server: libpq's host and port lists, one
    // port per host, and the session goes to the server that accepts writes (after a
    // failover, the promoted standby).
    auto valueOf = [&out](const QByteArray& key) -> QByteArray* {
        // The pointer points into out and stays valid only until out grows.
        for (auto& [k, v] : out)
            if (k == key) return &v;
        return nullptr;
    };
    QByteArray* host = valueOf("host");
    if (!host || !(host->contains(',') || host->contains(':'))) return out;
    QList<QByteArray> hosts;
    QList<QByteArray> ports;
    const QByteArray* port = valueOf("port");
    splitServers(QString::fromUtf8(*host), port ? *port : QByteArray(), hosts, ports);
    *host = hosts.join(',');
    // An existing PORT is replaced by the per-host list: SERVER=db1:5432,db2 with PORT=5433 gives
    // host "db1,db2" and port "5432,5433".
    if (QByteArray* p = valueOf("port"))
        *p = ports.join(',');
    else
        out.append(qMakePair(QByteArray("port"), ports.join(',')));
    // A single host with a port only gets the split; read-write targeting needs several hosts.
    if (hosts.size() > 1) out.append(qMakePair(QByteArray("target_session_attrs"), QByteArray("read-write")));
    return out;
}

}  // namespace connection_string

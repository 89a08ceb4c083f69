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
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = text.indexOf('=', i);
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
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

QList<QPair<QByteArray, QByteArray>> toLibpq(const QString& text)
{
    static const QList<QPair<QString, QByteArray>> mapping = {
        {"DATABASE", "dbname"}, {"SERVER", "host"}, {"PORT", "port"},
        {"UID", "user"},        {"PWD", "password"}, {"SSLMODE", "sslmode"}, {"SSLROOTCERT", "sslrootcert"},
    };
    QList<QPair<QByteArray, QByteArray>> out;
    for (const auto& [key, value] : parse(text)) {
        for (const auto& [odbcKey, libpqKey] : mapping) {
            if (key.compare(odbcKey, Qt::CaseInsensitive) == 0) {
                out.append({libpqKey, value.toUtf8()});
                break;
            }
        }
    }
    return out;
}

}  // namespace connection_string

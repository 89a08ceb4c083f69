#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The client's connection string: "KEY=value;KEY=value;..." in the ODBC form the plant's
// configuration uses ("DRIVER={PostgreSQL UNICODE};DATABASE=...;SERVER=...;PORT=5432;
// UID=...;PWD=...;SSLmode=allow;..."). Values may be wrapped in braces so that they can hold ";".
namespace connection_string {

// How the connection is protected: libpq's sslmode and the root certificate that verify-ca
// and verify-full check the server's certificate against.
struct Tls {
    QString mode = QStringLiteral("allow");
    QString rootCert;   // empty: libpq's default (~/.postgresql/root.crt)
};

// libpq's sslmode values, weakest first.
QStringList tlsModes();

// The driver options every connection string of the client ends with: SSLmode (and
// SSLrootcert when a root certificate is named), then fixed options.
QString driverOptions(const Tls& tls = {});

// "DRIVER={PostgreSQL UNICODE};DATABASE=<db>;SERVER=<server>;PORT=5432;UID=<user>;PWD=<pw>"
// followed by the driver options. A value holding ";", "{" or "}" or blanks at its ends is
// wrapped in braces, so that any password or path survives the round trip.
QString compose(const QString& server, const QString& database, const QString& user,
                const QString& password, int port = 5432, const Tls& tls = {});

// Key/value pairs in order of appearance; keys keep their spelling, braces are removed.
QList<QPair<QString, QString>> parse(const QString& text);

// The libpq keywords and values for a parsed string: DATABASE -> dbname, SERVER -> host
// (a host name, an address or a socket folder), PORT -> port, UID -> user, PWD -> password,
// SSLmode -> sslmode, SSLrootcert -> sslrootcert. Other keys are driver options without a libpq counterpart.
// SERVER may name several servers, "db1,db2" or with ports "db1:5432,db2:5433" (a server
// without a port takes PORT; an IPv6 address with a port in brackets): libpq then gets host
// and port lists and target_session_attrs=read-write, so the session goes to the server that
// accepts writes, also when it reconnects after a failover.
QList<QPair<QByteArray, QByteArray>> toLibpq(const QString& text);

}  // namespace connection_string

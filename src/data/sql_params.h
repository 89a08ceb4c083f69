#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// SQL text with named ":name" parameters, rewritten for libpq as $1, $2... A name used twice
// becomes the same $n. Casts ("::int"), quoted text, quoted identifiers, dollar-quoted
// bodies and comments are left alone.
struct ParsedSql {
    QByteArray text;        // with $n placeholders
    QStringList names;      // name of $1, $2, ... (lower case)
};
ParsedSql parseNamedParameters(const QString& sql);

// The values of a statement's named parameters. A value stays set across close and open of
// the statement and across a change of its SQL for names that remain.
class Params {
public:
    void setValue(const QString& name, const QVariant& value);
    QVariant value(const QString& name) const;
    bool contains(const QString& name) const;
    void clear() { values_.clear(); }

    // Binds the values of `names` in order: text forms, null flags and type OIDs.
    // QDate binds as date and QDateTime as timestamp; numbers, text and Decimal as untyped
    // literals so that the server reads them as the column they meet; bool as true/false.
    // A name without a value binds NULL.
    void bind(const QStringList& names, QList<QByteArray>& values, QList<bool>& nulls,
              QList<unsigned>& types) const;

private:
    QHash<QString, QVariant> values_;  // keyed by lower-case name
};

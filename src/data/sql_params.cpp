/*
 * Rewrites ":name" parameters into libpq's positional "$n" in one scanning pass. Quoted text,
 * comments, dollar-quoted bodies and casts are copied unchanged. It also turns the values held by
 * Params into libpq's text-format arrays. parseNamedParameters yields the names in $n order, and
 * bind must be given that same list so that values, null flags and type OIDs line up index for
 * index. Names are lower-cased on both sides, so ":Id" in the SQL meets setValue("ID").
 */
#include "data/sql_params.h"

#include "data/decimal.h"
#include "data/field.h"

#include <QDate>
#include <QDateTime>

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == '_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// Length of a dollar-quote tag starting at i ("$$" or "$tag$"), 0 when there is none.
int dollarTagLength(const QString& s, int i)
{
    int j = i + 1;
    // A tag cannot start with a digit, so "$1" written in the SQL is copied as ordinary text.
    if (j < s.size() && (s[j].isDigit())) return 0;  // $1 is a positional parameter
    while (j < s.size() && isIdentChar(s[j])) ++j;
    // Example: "$body$" at i = 0 stops j at 5 on the closing '$', giving 5 - 0 + 1 = 6; "$$" gives
    // 2. A lone "$x" with no closing '$' gives 0, and the '$' is copied as a plain character.
    return (j < s.size() && s[j] == '$') ? j - i + 1 : 0;
}

}  // namespace

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql parsed;
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    auto copyUntil = [&](int end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            // Quoted text or identifier; a doubled quote stays inside. E'..' also honours
            // backslash escapes.
            const bool backslashes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e')
                && (i < 2 || !isIdentChar(sql[i - 2]));
            int j = i + 1;
            while (j < n) {
                if (backslashes && sql[j] == '\\') {
                    // Skipping the escaped character keeps \' from ending the string.
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j + 1 takes the closing quote along. An unterminated quote copies the rest of the
            // text.
            copyUntil(std::min(j + 1, n));
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const int end = sql.indexOf('\n', i);
            // The comment is copied up to the newline, and the newline itself then goes through
            // the ordinary branch.
            copyUntil(end < 0 ? n : end);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int end = sql.indexOf("*/", i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == '$' && dollarTagLength(sql, i) > 0) {
            const int len = dollarTagLength(sql, i);
            const QString tag = sql.mid(i, len);
            const int end = sql.indexOf(tag, i + len);
            // An unterminated dollar quote copies the rest of the text, so no parameter is found
            // inside it.
            copyUntil(end < 0 ? n : end + len);
        } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
            // Copying both colons together keeps the type name after "::" from being read as a
            // parameter: "x::int" stays as written.
            copyUntil(i + 2);  // a cast
        } else if (c == ':' && i + 1 < n && isIdentStart(sql[i + 1])
                   && (i == 0 || sql[i - 1] != ':')) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toLower();
            // Example: "a=:Id OR b=:id AND c=:x" gives names ["id", "x"] and the text "a=$1 OR
            // b=$1 AND c=$2".
            int index = static_cast<int>(parsed.names.indexOf(name));
            if (index < 0) {
                parsed.names.append(name);
                index = static_cast<int>(parsed.names.size()) - 1;
            }
            out += '$' + QString::number(index + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    // libpq takes the statement as UTF-8 bytes.
    parsed.text = out.toUtf8();
    return parsed;
}

void Params::setValue(const QString& name, const QVariant& value) { values_[name.toLower()] = value; }

QVariant Params::value(const QString& name) const { return values_.value(name.toLower()); }

bool Params::contains(const QString& name) const { return values_.contains(name.toLower()); }

void Params::bind(const QStringList& names, QList<QByteArray>& values, QList<bool>& nulls,
                  QList<unsigned>& types) const
{
    // These are the server's fixed type OIDs for date and for timestamp without time zone.
    constexpr unsigned kDateOid = 1082;
    constexpr unsigned kTimestampOid = 1114;
    for (const QString& name : names) {
        // The names must already be lower case, as parseNamedParameters gives them. A name never
        // set yields an invalid QVariant and so binds NULL.
        const QVariant v = values_.value(name);
        // Type 0 leaves the type for the server to infer from where the value is used.
        unsigned type = 0;
        QByteArray text;
        // An invalid date (an empty date box) is a missing date, not a text the server refuses.
        const bool isNull = !v.isValid() || v.isNull()
            || (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
            || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid());
        if (!isNull) {
            switch (v.typeId()) {
            case QMetaType::QDate:
                text = v.toDate().toString(Qt::ISODate).toLatin1();
                type = kDateOid;
                break;
            case QMetaType::QDateTime:
                // Milliseconds are kept and no time zone is written, matching the timestamp type
                // bound.
                text = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz").toLatin1();
                type = kTimestampOid;
                break;
            case QMetaType::Bool:
                text = v.toBool() ? "true" : "false";
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // 17 significant digits let the double be read back to the same value.
                text = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            default:
                if (v.canConvert<Decimal>() && v.metaType() == QMetaType::fromType<Decimal>())
                    text = v.value<Decimal>().toString().toLatin1();
                else
                    text = v.toString().toUtf8();
            }
        }
        // A NULL still appends an empty text and a zero type, so the three lists stay aligned with
        // `names`.
        values.append(text);
        nulls.append(isNull);
        types.append(type);
    }
}

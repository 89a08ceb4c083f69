/*
 * Compiles a filter text into a tree of FilterExpr nodes that are then tested row by row against a
 * query's result. Parser descends recursively: OR binds loosest, then AND, then NOT and
 * parentheses, then one field-operator-literal comparison. It throws DbError on a syntax error, an
 * unknown field or a literal the column's type cannot take. Each Comparison resolves its column,
 * type and literal once, so matches() only reads libpq's text of the row. LIKE goes through
 * LikePattern, which folds case on both sides; a plain prefix on a column that has a prefix index
 * can be answered from the index without reading text.
 */
#include "data/filter_expr.h"

#include "data/db_error.h"
#include "data/prefix_index.h"
#include "data/query.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

char32_t fold(char32_t c) { return foldCase(c); }
char32_t decode(const unsigned char*& p) { return decodeUtf8(p); }

// Pattern, literal and row text all pass through the same fold, so comparing them ignores case.
std::u32string foldedText(const QString& s)
{
    std::u32string out;
    for (char32_t c : s.toUcs4()) out.push_back(fold(c));
    return out;
}

// Case-insensitive LIKE over UTF-8 text: % and * match any run, _ one character, and a
// backslash makes the character after it literal.
class LikePattern {
public:
    // pattern_ and variants_ grow in step, one entry per pattern character, so matches() can index
    // both with the same position.
    explicit LikePattern(const QString& pattern)
    {
        const QList<uint> chars = pattern.toUcs4();
        for (qsizetype i = 0; i < chars.size(); ++i) {
            char32_t c = chars[i];
            // A backslash at the very end has nothing to escape and stays a literal backslash.
            if (c == U'\\' && i + 1 < chars.size()) c = chars[++i];
            else if (c == U'%' || c == U'*') c = kAnyRun;
            else if (c == U'_') c = kAnyOne;
            if (isWild(c)) {
                pattern_.push_back(c);
                // A wildcard gets an empty variant pair only to keep the two vectors aligned.
                variants_.emplace_back();
                continue;
            }
            pattern_.push_back(fold(c));
            // The letter as its lower- and upper-case UTF-8 bytes, so that the usual prefix
            // test compares bytes without decoding the row's text.
            const QString one = QString::fromUcs4(&c, 1);
            variants_.push_back({one.toLower().toStdString(), one.toUpper().toStdString()});
            // When the upper- and lower-case forms fold differently, a byte mismatch can no longer
            // prove that the text differs, so the fast reject in matches() is turned off.
            if (foldedText(one.toUpper()) != foldedText(one.toLower())) bytewise_ = false;
        }
        // The usual shape is a plain prefix followed by one trailing wildcard.
        const auto firstWild = std::find_if(pattern_.begin(), pattern_.end(), isWild);
        // 'ab' has no wildcard and is exact; 'ab%' has a single trailing run and becomes
        // prefixOnly_ with pattern "ab"; 'a%b' or 'ab_' falls through to wildMatch.
        exact_ = firstWild == pattern_.end();
        prefixOnly_ = !exact_ && firstWild + 1 == pattern_.end() && *firstWild == kAnyRun;
        if (prefixOnly_) pattern_.pop_back();
    }

    bool isPrefix() const { return prefixOnly_; }
    // The prefix as folded UTF-8 bytes.
    std::string foldedPrefix() const
    {
        std::string out;
        for (char32_t c : pattern_) appendUtf8(c, out);
        return out;
    }

    bool matches(const char* utf8) const
    {
        // The prefix is checked by comparing bytes against each letter's lower- and upper-case
        // UTF-8 forms in turn, without decoding the row. On a mismatch, an ASCII or basic Cyrillic
        // lead byte settles it as false; any other byte is settled by decoding and folding in
        // slowPrefixMatch.
        if (prefixOnly_) {
            const char* q = utf8;
            for (size_t i = 0; i < pattern_.size(); ++i) {
                const auto& [lower, upper] = variants_[i];
                if (std::strncmp(q, lower.c_str(), lower.size()) == 0) q += lower.size();
                else if (std::strncmp(q, upper.c_str(), upper.size()) == 0) q += upper.size();
                else if (bytewise_ && isPlainLead(static_cast<unsigned char>(*q))) return false;
                else return slowPrefixMatch(utf8);
            }
            return true;
        }
        auto p = reinterpret_cast<const unsigned char*>(utf8);
        if (exact_) {
            for (char32_t want : pattern_) {
                if (!*p || fold(decode(p)) != want) return false;
            }
            // An exact pattern must use up the whole text: 'ab' matches "AB" but not "abc".
            return prefixOnly_ || !*p;
        }
        // Any other shape folds the whole row text first and runs the wildcard matcher over it.
        std::u32string text;
        while (*p) text.push_back(fold(decode(p)));
        return wildMatch(text);
    }

private:
    // Wildcards lie beyond Unicode, so that a literal %, * or _ stays a plain character.
    static constexpr char32_t kAnyRun = 0x110000;
    static constexpr char32_t kAnyOne = 0x110001;
    static bool isWild(char32_t c) { return c == kAnyRun || c == kAnyOne; }

    // ASCII and basic Cyrillic: no other character folds to them, so a byte mismatch decides.
    static bool isPlainLead(unsigned char b) { return b < 0x80 || b == 0xD0 || b == 0xD1; }

    // Letters whose other case has a different encoding, or folds from elsewhere.
    bool slowPrefixMatch(const char* utf8) const
    {
        auto p = reinterpret_cast<const unsigned char*>(utf8);
        for (char32_t want : pattern_)
            if (!*p || fold(decode(p)) != want) return false;
        return true;
    }

    // Matches greedily and backtracks to the latest run: star holds its position in the pattern
    // and mark the text position it has absorbed up to. For "a%c" against "abc", 'a' matches, %
    // sets star 1 and mark 1, 'c' fails on 'b', so the run absorbs 'b' and 'c' then matches at
    // text position 2.
    bool wildMatch(const std::u32string& t) const
    {
        size_t pi = 0, ti = 0, star = std::u32string::npos, mark = 0;
        while (ti < t.size()) {
            if (pi < pattern_.size() && (pattern_[pi] == kAnyOne || pattern_[pi] == t[ti])) {
                ++pi;
                ++ti;
            } else if (pi < pattern_.size() && pattern_[pi] == kAnyRun) {
                star = pi++;
                mark = ti;
            } else if (star != std::u32string::npos) {
                pi = star + 1;
                ti = ++mark;
            } else {
                return false;
            }
        }
        while (pi < pattern_.size() && pattern_[pi] == kAnyRun) ++pi;
        return pi == pattern_.size();
    }

    std::u32string pattern_;
    std::vector<std::pair<std::string, std::string>> variants_;
    bool prefixOnly_ = false;
    bool bytewise_ = true;
    bool exact_ = false;
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

class Comparison : public FilterExpr {
public:
    // The literal is checked against the column's type here, once, so a bad value fails at compile
    // time rather than on every row.
    Comparison(const Query& q, int column, Op op, const QString& literal, bool literalIsNull)
        : result_(q.result()), column_(column), type_(q.fieldType(column)), op_(op),
          literalIsNull_(literalIsNull), like_(literal)
    {
        if (literalIsNull) return;
        if (op == Op::Like) {
            // The index is used only for plain prefix patterns, and only when the query offers one
            // for this column.
            index_ = like_.isPrefix() ? q.prefixIndex(column) : nullptr;
            if (index_) probe_ = PrefixIndex::probe(like_.foldedPrefix());
            return;
        }
        if (isIntegerType(type_) || isDecimalType(type_) || type_ == FieldType::Float) {
            const auto d = Decimal::parse(literal);
            if (!d) throw DbError(QObject::tr("Неверное значение фильтра: %1").arg(literal));
            number_ = *d;
            // integral_ holds when an integer column meets a literal without a fraction, so rows
            // compare as long long without parsing a Decimal. For "5.5", toInt64 gives 5, which
            // differs, so id < 5.5 compares by Decimal and still takes 5.
            integral_ = isIntegerType(type_) && number_ == Decimal::fromInt(number_.toInt64());
        } else if (type_ == FieldType::Date || type_ == FieldType::Timestamp) {
            // dd.MM.yyyy is tried first, then ISO. Either way the literal is stored as ISO text so
            // that it can be compared with the cell's bytes.
            QDate d = QDate::fromString(literal.left(10), "dd.MM.yyyy");
            if (!d.isValid()) d = QDate::fromString(literal.left(10), Qt::ISODate);
            if (!d.isValid()) throw DbError(QObject::tr("Неверное значение фильтра: %1").arg(literal));
            iso_ = d.toString(Qt::ISODate).toStdString();
        } else {
            text_ = foldedText(literal);
        }
    }

    bool matches(int row) const override
    {
        // The index path comes before the null check; Maybe falls back to matching the row's text.
        if (index_) {
            // Decided from the index alone for all but long prefixes of long texts.
            switch (index_->startsWith(row, probe_)) {
            case PrefixIndex::Answer::Yes: return true;
            case PrefixIndex::Answer::No: return false;
            case PrefixIndex::Answer::Maybe: return like_.matches(PQgetvalue(result_, row, column_));
            }
        }
        const bool isNull = PQgetisnull(result_, row, column_);
        // "= null" holds for a null cell and "<> null" for a non-null one.
        if (literalIsNull_) return (op_ == Op::Ne) != isNull;
        // A null cell satisfies no comparison with a value, <> included.
        if (isNull) return false;
        const char* raw = PQgetvalue(result_, row, column_);
        if (op_ == Op::Like) {
            // A boolean is matched as "1" or "0", as Field::asString shows it.
            if (type_ == FieldType::Bool) return like_.matches(raw[0] == 't' ? "1" : "0");
            return like_.matches(raw);
        }
        int c;
        if (integral_) {
            const long long v = type_ == FieldType::Bool ? (raw[0] == 't') : std::strtoll(raw, nullptr, 10);
            const long long w = number_.toInt64();
            // Folds the comparison into -1, 0 or 1 for the operator switch below.
            c = v < w ? -1 : v > w;
        } else if (isIntegerType(type_) || isDecimalType(type_) || type_ == FieldType::Float) {
            // Goes through Field::asDecimal, so a Float cell is converted through double the same
            // way it is when read.
            const Decimal v = Field(result_, row, column_, type_).asDecimal();
            c = v < number_ ? -1 : number_ < v;
        } else if (type_ == FieldType::Date || type_ == FieldType::Timestamp) {
            // Only the first ten bytes count, so a timestamp compares by its date and "=" takes
            // any time of that day.
            c = std::strncmp(raw, iso_.c_str(), 10);
        } else {
            auto p = reinterpret_cast<const unsigned char*>(raw);
            std::u32string v;
            while (*p) v.push_back(fold(decode(p)));
            // Compares the folded texts in code point order.
            c = v.compare(text_);
        }
        switch (op_) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        case Op::Like: break;
        }
        return false;
    }

private:
    const PGresult* result_;
    int column_;
    FieldType type_;
    Op op_;
    bool literalIsNull_;
    LikePattern like_;
    const PrefixIndex* index_ = nullptr;
    PrefixIndex::Probe probe_;
    Decimal number_;
    bool integral_ = false;
    std::string iso_;
    std::u32string text_;
};

class Logical : public FilterExpr {
public:
    Logical(bool isAnd, std::unique_ptr<FilterExpr> a, std::unique_ptr<FilterExpr> b)
        : isAnd_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
    bool matches(int row) const override
    {
        // The second operand is evaluated only when the first does not already decide the result.
        return isAnd_ ? (a_->matches(row) && b_->matches(row)) : (a_->matches(row) || b_->matches(row));
    }

private:
    bool isAnd_;
    std::unique_ptr<FilterExpr> a_, b_;
};

class Not : public FilterExpr {
public:
    explicit Not(std::unique_ptr<FilterExpr> e) : e_(std::move(e)) {}
    bool matches(int row) const override { return !e_->matches(row); }

private:
    std::unique_ptr<FilterExpr> e_;
};

class Parser {
public:
    Parser(const QString& text, const Query& query) : s_(text), q_(query) {}

    std::unique_ptr<FilterExpr> parse()
    {
        auto e = parseOr();
        skipBlanks();
        // Text left over after a complete expression is an error rather than being ignored.
        if (i_ < s_.size()) fail();
        return e;
    }

private:
    [[noreturn]] void fail() const
    {
        throw DbError(QObject::tr("Неверное выражение фильтра: %1").arg(s_));
    }

    void skipBlanks()
    {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }

    // Compared without regard to case. A following letter, digit or underscore rejects the match,
    // so a field named "order" is not read as OR and "notes" is not read as NOT.
    bool keyword(const char* word)
    {
        skipBlanks();
        const int len = int(std::strlen(word));
        if (QStringView(s_).mid(i_, len).compare(QLatin1String(word), Qt::CaseInsensitive) != 0)
            return false;
        if (i_ + len < s_.size() && (s_[i_ + len].isLetterOrNumber() || s_[i_ + len] == '_'))
            return false;
        i_ += len;
        return true;
    }

    std::unique_ptr<FilterExpr> parseOr()
    {
        auto left = parseAnd();
        while (keyword("or")) left = std::make_unique<Logical>(false, std::move(left), parseAnd());
        return left;
    }

    std::unique_ptr<FilterExpr> parseAnd()
    {
        auto left = parseFactor();
        while (keyword("and")) left = std::make_unique<Logical>(true, std::move(left), parseFactor());
        return left;
    }

    std::unique_ptr<FilterExpr> parseFactor()
    {
        // NOT takes only the next factor: "not a=1 and b=2" is (not a=1) and b=2.
        if (keyword("not")) return std::make_unique<Not>(parseFactor());
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == '(') {
            ++i_;
            auto e = parseOr();
            skipBlanks();
            if (i_ >= s_.size() || s_[i_] != ')') fail();
            ++i_;
            return e;
        }
        return parseComparison();
    }

    std::unique_ptr<FilterExpr> parseComparison()
    {
        skipBlanks();
        const int start = i_;
        while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == '_' || s_[i_] == '.')) ++i_;
        const QString name = s_.mid(start, i_ - start);
        if (name.isEmpty()) fail();
        const int column = q_.fieldIndex(name);
        if (column < 0) throw DbError(QObject::tr("Поле '%1' не найдено").arg(name));

        Op op;
        skipBlanks();
        if (keyword("like")) op = Op::Like;
        else if (take("<>") || take("!=")) op = Op::Ne;
        else if (take("<=")) op = Op::Le;
        else if (take(">=")) op = Op::Ge;
        else if (take("=")) op = Op::Eq;
        else if (take("<")) op = Op::Lt;
        else if (take(">")) op = Op::Gt;
        else fail();

        skipBlanks();
        if (keyword("null")) {
            // Only =, <> and != accept null; "< null" is a syntax error.
            if (op != Op::Eq && op != Op::Ne) fail();
            return std::make_unique<Comparison>(q_, column, op, QString(), true);
        }
        return std::make_unique<Comparison>(q_, column, op, literal(), false);
    }

    // Matches the exact characters with no case folding and no skipping of blanks; callers skip
    // blanks first.
    bool take(const char* token)
    {
        const int len = int(std::strlen(token));
        if (QStringView(s_).mid(i_, len) != QLatin1String(token)) return false;
        i_ += len;
        return true;
    }

    QString literal()
    {
        skipBlanks();
        // Inside quotes a doubled apostrophe becomes one: 'O''Brien' reads as O'Brien.
        if (i_ < s_.size() && s_[i_] == '\'') {
            QString out;
            ++i_;
            while (i_ < s_.size()) {
                if (s_[i_] == '\'') {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                        out += '\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    return out;
                }
                out += s_[i_++];
            }
            fail();  // unterminated text
        }
        // Unquoted literals are runs of digits, separators and signs only, so text with letters
        // must be quoted.
        const int start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == '.' || s_[i_] == ',' || s_[i_] == '-' || s_[i_] == '+'))
            ++i_;
        if (i_ == start) fail();
        return s_.mid(start, i_ - start);
    }

    QString s_;
    const Query& q_;
    int i_ = 0;
};

}  // namespace

std::unique_ptr<FilterExpr> FilterExpr::compile(const QString& text, const Query& query)
{
    return Parser(text, query).parse();
}

QString filterLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

QString startsWithFilter(const QString& field, const QString& typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 1);
    // Each wildcard or backslash is escaped; the apostrophe is left to filterLiteral. Typing 50%
    // gives the pattern 50\% and the filter "field like '50\%%'".
    for (QChar c : typed) {
        if (c == '\\' || c == '%' || c == '*' || c == '_') pattern += '\\';
        pattern += c;
    }
    return field + QStringLiteral(" like ") + filterLiteral(pattern + '%');
}

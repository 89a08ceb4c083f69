#pragma once

#include <QString>
#include <functional>
#include <memory>

class Query;

// A client-side filter text: comparisons of a field with a literal, joined by AND and OR
// with parentheses ("marka like 'ab%'", "id_doc=5", "id<2", "a=1 and (b<>'x' or c>=2)").
// Operators: = <> != < > <= >= like. "like" matches case-insensitively, with % and * as
// any run of characters and _ as one character; a backslash makes the character after it
// literal ('50\%%' starts with "50%"). "=" on text is case-insensitive too.
// A text literal is quoted with apostrophes, an apostrophe inside doubled ("'O''Brien'").
// Comparisons follow the field's type: numbers by value, dates by date, text as text.
class FilterExpr {
public:
    // Throws DbError with a readable message when the text cannot be parsed or names a
    // field the query lacks.
    static std::unique_ptr<FilterExpr> compile(const QString& text, const Query& query);
    virtual ~FilterExpr() = default;
    virtual bool matches(int physicalRow) const = 0;
};

// Quotes typed text as a filter literal: O'Brien -> 'O''Brien'.
QString filterLiteral(const QString& text);

// The filter of a filter box: the rows whose field starts with the typed text, each typed
// character (%, *, _, \ and the apostrophe included) matching itself. "_у" ->
// "field like '\_у%'".
QString startsWithFilter(const QString& field, const QString& typed);

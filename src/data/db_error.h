#pragma once

#include <QString>
#include <stdexcept>

struct pg_result;

// A failure reported by the server or by the connection. The message is the server's own
// text (primary message, then DETAIL when the server gave one); it never carries a password.
// What the server names besides (the column, the constraint, the table) is kept so that the
// error box can say in the user's words which field is wrong (widgets/db_error_text.h).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {});

    QString message() const { return message_; }
    QString sqlState() const { return sqlState_; }

    QString schema() const { return schema_; }
    QString table() const { return table_; }
    QString column() const { return column_; }
    QString constraint() const { return constraint_; }
    // True when a RAISE of one of the database's own routines produced the error: its text
    // is written for the user already.
    bool raisedByRoutine() const { return raisedByRoutine_; }

    // The statement that failed, as the client sent it (set by the dataset layer): a refused
    // DELETE means something else than a refused INSERT with the same SQLSTATE.
    QString statement() const { return statement_; }
    void setStatement(const QString& sql) { statement_ = sql; }
    bool fromDelete() const;

    // Builds the error from a failed result (or from the connection when there is no result).
    static DbError fromResult(const pg_result* result, const QString& fallback);

private:
    QString message_;
    QString sqlState_;
    QString schema_;
    QString table_;
    QString column_;
    QString constraint_;
    bool raisedByRoutine_ = false;
    QString statement_;
};

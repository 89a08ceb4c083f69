#pragma once

#include <QString>
#include <stdexcept>

struct pg_result;

// A failure reported by the server or by the connection. The message is the server's own
// text (primary message, then DETAIL when the server gave one); it never carries a password.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {});

    QString message() const { return message_; }
    QString sqlState() const { return sqlState_; }

    // Builds the error from a failed result (or from the connection when there is no result).
    static DbError fromResult(const pg_result* result, const QString& fallback);

private:
    QString message_;
    QString sqlState_;
};

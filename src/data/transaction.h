#pragma once

class Connection;

// What must happen together: begun on construction, rolled back on destruction unless
// committed. Inside an open transaction it becomes a savepoint, so transactions nest.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();   // throws DbError
    void rollback();

private:
    Connection& connection_;
    bool nested_ = false;
    bool done_ = false;
    int depthId_ = 0;
};

#pragma once

#include <QHash>
#include <QString>

class Connection;

// What the server grants the logged-in user on every table and routine of the database, read
// once after login so that a window offers no action the server would refuse. Until it is
// read everything counts as granted: the server still has the last word.
class GrantedRights {
public:
    enum Privilege { Insert = 1, Update = 2, Delete = 4, Execute = 8, Select = 16 };

    // Whether every privilege of `privileges` is granted on `object` ("schema.name" of a table
    // or a routine, any letter case). An object the server did not list is not granted.
    bool allows(const QString& object, int privileges) const;

    // Nothing granted: what the windows offer when the grants could not be read.
    static GrantedRights none();
    // One query over the catalog (has_table_privilege, has_function_privilege). Throws DbError.
    static GrantedRights read(Connection& connection);

private:
    bool read_ = false;
    QHash<QString, int> granted_;   // by lower-case "schema.name"
};

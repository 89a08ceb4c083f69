#pragma once

class Connection;

// What the server grants the logged-in user, read once after login, so that a window offers
// no action the server would refuse.
struct GrantedRights {
    bool shiftRecordsWrite = false;   // add, change and delete shift records
    bool shiftRecordsAccept = false;  // run the acceptance routine
    bool reportsRead = false;         // read the records, crews, consumption the reports sum
};

// Asks the server through has_table_privilege and has_function_privilege. Throws DbError.
GrantedRights readGrantedRights(Connection& connection);

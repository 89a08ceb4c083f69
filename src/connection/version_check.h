#pragma once

#include <QString>

class Table;

// The version check over table ver: a build newer than the registered stamp moves it forward
// through the server's routine public.ver_advance (which adds the row when the table is
// empty); a build older than it must end.
struct VersionCheckResult {
    QString decimalSeparator;   // ver.delim when it is "." or ","; "." otherwise
    QString refusedSeparator;   // what ver.delim held when it was neither "." nor "," (else empty)
    bool newerBuildSeen = false;
};

// Opens `ver`, reads and possibly moves its first row forward, closes it. Throws DbError.
VersionCheckResult checkVersion(Table& ver, int buildDate, int buildTime);

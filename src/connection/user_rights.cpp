#include "connection/user_rights.h"

UserRights rightsFor(const QString& userName)
{
    UserRights r;
    if (userName == "lumirova" || userName == "vashtina" || userName == "ulmerova") {
        r.journalEdit = false;
        r.journalAccept = true;
        r.refBooks = false;
        r.reports = false;
    } else if (userName == "sys" || userName == "irlena") {
        r.journalAccept = true;
        r.changeHistory = true;
    } else if (userName == "econom") {
        r.journalEdit = false;
        r.journalAccept = false;
        r.journalBrowse = false;
        r.refBooks = false;
    }
    return r;
}

/*
 * Turns a user name into the rights the windows enable, in two steps. rightsFor starts from the
 * defaults of UserRights and overrides some of them for a few fixed names. withGrants then clears
 * each right that the server's grants do not allow. Names match exactly and case-sensitively, so
 * any other name, including an empty one, keeps the defaults.
 */
#include "connection/user_rights.h"

#include "data/granted_rights.h"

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

UserRights withGrants(UserRights r, const GrantedRights& granted)
{
    // Each right is ANDed with a grant, so this step can only turn rights off, never on.
    r.journalEdit = r.journalEdit
                    && granted.allows(QStringLiteral("accounts_dep.smena"),
                                      GrantedRights::Insert | GrantedRights::Update | GrantedRights::Delete);
    r.journalAccept = r.journalAccept
                      && granted.allows(QStringLiteral("accounts_dep.smena__accept_row_hwo"), GrantedRights::Execute);
    r.changeHistory = r.changeHistory && granted.allows(QStringLiteral("erp_audit.change_log"), GrantedRights::Select);
    // The reports sum the records, their crews and consumption, people and operations.
    for (const char* table : {"accounts_dep.smena", "accounts_dep.smena_gds_use", "cmn_contractor.person",
                              "mnf_operation.operation"})
        r.reports = r.reports && granted.allows(QString::fromLatin1(table), GrantedRights::Select);
    return r;
}

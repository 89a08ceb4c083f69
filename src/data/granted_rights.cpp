/*
 * Loads the privileges the server grants the current user on tables, views and routines into a map
 * of bit masks keyed by lower-case "schema.name", and answers lookups against it. A default object
 * has read_ unset and allows everything; none() and read() set it, and from then on only listed
 * bits count.
 */
#include "data/granted_rights.h"

#include "data/query.h"

bool GrantedRights::allows(const QString& object, int privileges) const
{
    // Before the grants have been read, every request is allowed.
    if (!read_) return true;
    // Every requested bit must be present: asking for Insert|Update (3) on an object granted
    // Select|Insert (17) gives 17 & 3 = 1, so it is refused. An unlisted object has mask 0.
    return (granted_.value(object.toLower()) & privileges) == privileges;
}

GrantedRights GrantedRights::none()
{
    GrantedRights rights;
    rights.read_ = true;
    return rights;
}

GrantedRights GrantedRights::read(Connection& connection)
{
    // Overloads of a routine share one name: any one that may be run counts.
    Query q(&connection);
    // Tables, partitioned tables and views add up their bits 1, 2, 4 and 16. Routines are grouped
    // by name and get bit 8 if any overload may be executed. System schemas are left out.
    q.setSql(QStringLiteral(
        "select n.nspname || '.' || c.relname as object,\n"
        "       case when has_table_privilege(c.oid, 'INSERT') then 1 else 0 end\n"
        "     + case when has_table_privilege(c.oid, 'UPDATE') then 2 else 0 end\n"
        "     + case when has_table_privilege(c.oid, 'DELETE') then 4 else 0 end\n"
        "     + case when has_table_privilege(c.oid, 'SELECT') then 16 else 0 end as granted\n"
        "from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace\n"
        "where c.relkind in ('r', 'p', 'v') and n.nspname not in ('pg_catalog', 'information_schema')\n"
        "  and n.nspname not like 'pg\\_%'\n"
        "union all\n"
        "select n.nspname || '.' || p.proname,\n"
        "       case when bool_or(has_function_privilege(p.oid, 'EXECUTE')) then 8 else 0 end\n"
        "from pg_catalog.pg_proc p join pg_catalog.pg_namespace n on n.oid = p.pronamespace\n"
        "where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\\_%'\n"
        "group by n.nspname, p.proname"));
    q.open();
    GrantedRights rights = none();
    const int object = q.fieldIndex("object");
    const int granted = q.fieldIndex("granted");
    for (int row = 0; row < q.recordCount(); ++row)
        rights.granted_[q.fieldAt(row, object).asString().toLower()] |= static_cast<int>(q.fieldAt(row, granted).asInt64());
    return rights;
}

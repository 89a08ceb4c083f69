-- Sets one password on every login role of the plant's users (members of erp_users through their group).
-- For test and demo clusters only:
--     psql -v ON_ERROR_STOP=1 -v password=SECRET -d DB -f sql/role_passwords.sql
\set ON_ERROR_STOP 1
\if :{?password}
\else
DO $$ BEGIN RAISE EXCEPTION 'role_passwords.sql: give the password with -v password=...'; END $$;
\endif
SELECT format('ALTER ROLE %I PASSWORD %L', r.rolname, :'password')
FROM pg_roles r
WHERE r.rolcanlogin AND NOT r.rolsuper AND pg_has_role(r.oid, 'erp_users', 'MEMBER')
ORDER BY r.rolname
\gexec

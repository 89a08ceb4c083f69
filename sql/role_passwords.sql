-- Sets one password on every login role of the plant's users (members of erp_users).
-- For test and demo clusters only:
--     psql -v ON_ERROR_STOP=1 -v password=SECRET -d DB -f sql/role_passwords.sql
\set ON_ERROR_STOP 1
\if :{?password}
\else
DO $$ BEGIN RAISE EXCEPTION 'role_passwords.sql: give the password with -v password=...'; END $$;
\endif
SELECT format('ALTER ROLE %I PASSWORD %L', r.rolname, :'password')
FROM pg_roles r
JOIN pg_auth_members m ON m.member = r.oid
JOIN pg_roles g ON g.oid = m.roleid AND g.rolname = 'erp_users'
WHERE r.rolcanlogin
ORDER BY r.rolname
\gexec

#!/usr/bin/env bash
# erp-client-db on the throwaway cluster of scripts/test (ERP_TEST_SERVER, ERP_TEST_PORT,
# ERP_TEST_USER, ERP_TEST_PASSWORD): creates a plant database, leaves an up-to-date one
# alone, upgrades one of the first schema version without losing a row, and refuses what it
# cannot do without changing anything.
# Arguments: the erp-client-db to test, the sql/ folder, the folder of the version 1 files.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
tool=$1 sql=$2 v1=$3
export PGPASSWORD=$ERP_TEST_PASSWORD PGHOST=$ERP_TEST_SERVER PGPORT=$ERP_TEST_PORT PGUSER=$ERP_TEST_USER
work=$(mktemp -d)
dbs=(erp_prov_new erp_prov_demo erp_prov_old erp_prov_other erp_prov_empty)
drop_all() { for d in "${dbs[@]}"; do psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $d" 2>/dev/null; done; }
trap 'drop_all; rm -rf "$work"' EXIT
drop_all

db_tool() { run "$tool" --sql-dir "$sql" -p "$PGPORT" -U "$PGUSER" "$@"; }
q() { psql -X -q -tA -v ON_ERROR_STOP=1 -d "$1" -c "$2"; }
target=$(ls "$sql/upgrade" | sed -n 's/^\([0-9]*\)\.sql$/\1/p' | sort -n | tail -1)
# pg_dump without its comments and the random key of its \restrict lines.
dump() { pg_dump "$@" | grep -Ev '^(--|\\(un)?restrict )'; }
schema() { dump --schema-only "$1"; }
everything() { dump "$1"; }
# The rows of every table but the version's and the change log's (both new in version 2; the
# log is checked to stay empty), one line each, in a stable order. The kept made quantities of
# the requisition lines are derived rows: the upgrade fills them.
rows() { dump --data-only --exclude-table=public.erp_schema_version --exclude-table=erp_audit.change_log --exclude-table=mnf_doc.doc_item_made_qty "$1" | sort; }

# A new database: schema, routines, roles, their rights; no demo rows unless asked.
db_tool "$PGHOST" erp_prov_new
expect "new database created" [ "$status" -eq 0 ]
expect "creation is reported" grep -q "создана" <<<"$out"
expect "new database carries version $target" [ "$(q erp_prov_new 'SELECT version FROM erp_schema_version')" = "$target" ]
expect "plant users may connect" [ "$(q erp_prov_new "SELECT has_database_privilege('erp_users', current_database(), 'CONNECT')")" = t ]
expect "routines are there" [ "$(q erp_prov_new "SELECT count(*) > 0 FROM pg_proc WHERE pronamespace = 'accounts_dep'::regnamespace")" = t ]
expect "no demo rows without --demo" [ "$(q erp_prov_new 'SELECT count(*) FROM cmn_department.department')" = 0 ]
db_tool --demo "$PGHOST" erp_prov_demo
expect "--demo fills the new database" [ "$(q erp_prov_demo 'SELECT count(*) > 0 FROM cmn_department.department')" = t ]

# Running again on an up-to-date database changes nothing.
everything erp_prov_new >"$work/before.sql"
db_tool "$PGHOST" erp_prov_new
expect "re-run succeeds" [ "$status" -eq 0 ]
expect "re-run says nothing changed" grep -q "ничего не изменено" <<<"$out"
everything erp_prov_new >"$work/after.sql"
expect "re-run leaves the database as it was" diff -q "$work/before.sql" "$work/after.sql"

# A database of version 1 with the plant's rows: upgraded in place, every row kept, and its
# schema then the same as a new database's.
psql -X -q -d postgres -c "CREATE DATABASE erp_prov_old"
psql -X -q -v ON_ERROR_STOP=1 -d erp_prov_old -f "$v1/install.sql" -f "$v1/demo.sql" >/dev/null
rows erp_prov_old >"$work/rows-before"
db_tool "$PGHOST" erp_prov_old
expect "version 1 upgraded" [ "$status" -eq 0 ]
expect "upgrade is reported" grep -q "обновлена с версии схемы 1 до $target" <<<"$out"
expect "upgraded database carries version $target" [ "$(q erp_prov_old 'SELECT version FROM erp_schema_version')" = "$target" ]
rows erp_prov_old >"$work/rows-after"
expect "upgrade keeps every row" diff -q "$work/rows-before" "$work/rows-after"
expect "upgrade is nobody's change: the change log stays empty" [ "$(q erp_prov_old 'SELECT count(*) FROM erp_audit.change_log')" = 0 ]
expect "demo rows were there to keep" [ -s "$work/rows-before" ]
expect "kept made quantities filled as their view defines them" [ "$(q erp_prov_old "SELECT count(*) > 0 AND NOT EXISTS (
  (TABLE mnf_doc.doc_item_made_qty EXCEPT TABLE mnf_doc.v_doc_item_made)
  UNION ALL (TABLE mnf_doc.v_doc_item_made EXCEPT TABLE mnf_doc.doc_item_made_qty)) FROM mnf_doc.doc_item_made_qty")" = t ]
schema erp_prov_new >"$work/schema-new"
schema erp_prov_old >"$work/schema-upgraded"
expect "upgraded schema equals a new one (sql/upgrade keeps up with install.sql)" \
  diff "$work/schema-new" "$work/schema-upgraded"

# An existing empty database (made by the administrator) is filled.
psql -X -q -d postgres -c "CREATE DATABASE erp_prov_empty"
db_tool "$PGHOST" erp_prov_empty
expect "empty database filled" [ "$status" -eq 0 -a "$(q erp_prov_empty 'SELECT version FROM erp_schema_version')" = "$target" ]

# Refusals: each leaves the database exactly as it was.
psql -X -q -d postgres -c "CREATE DATABASE erp_prov_other"
q erp_prov_other "CREATE TABLE public.invoices (id int); INSERT INTO public.invoices VALUES (1)"
broken=$work/sql
cp -r "$sql" "$broken"
next=$((target + 1))
printf 'CREATE TABLE public.half_done (id int);\nSELECT 1/0;\n' >"$broken/upgrade/$next.sql"
newer=erp_prov_demo
q "$newer" "UPDATE erp_schema_version SET version = $next"

# database | sql folder | message the refusal must hold
refusals=(
  "erp_prov_other|$sql|не похожа на базу завода"
  "$newer|$sql|новее этой программы"
  "erp_prov_new|$broken|Все изменения отменены"
)
for r in "${refusals[@]}"; do
  IFS='|' read -r db dir message <<<"$r"
  everything "$db" >"$work/before.sql"
  run "$tool" --sql-dir "$dir" -p "$PGPORT" "$PGHOST" "$db"
  expect "$db refused" [ "$status" -eq 1 ]
  expect "$db refusal says /$message/" grep -q "$message" <<<"$err"
  everything "$db" >"$work/after.sql"
  expect "$db unchanged by the refusal" diff -q "$work/before.sql" "$work/after.sql"
done

run "$tool" --sql-dir "$sql" --bogus "$PGHOST" x
expect "unknown option: status 2 and a hint" [ "$status" -eq 2 ]
expect "unknown option named" grep -q "неизвестный параметр «--bogus»" <<<"$err"
finish

#!/usr/bin/env bash
# The Debian package as CI installs it (scripts/test with ERP_TEST_PACKAGE=1): the installed
# client starts without a display, its dependencies were computed, and the installed
# erp-client-db provisions a plant database on the throwaway cluster from the installed sql/.
# Skipped (77) when scripts/test did not install the package.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
[ "${ERP_TEST_INSTALLED:-0}" = 1 ] || { echo "the package was not installed by this run"; exit 77; }
version=$1
export PGPASSWORD=$ERP_TEST_PASSWORD PGHOST=$ERP_TEST_SERVER PGPORT=$ERP_TEST_PORT PGUSER=$ERP_TEST_USER
db=erp_prov_package
trap 'psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db"' EXIT

run env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=C /usr/bin/erp-client --version
expect "installed erp-client --version" [ "$status" -eq 0 ]
expect "installed erp-client is version $version" grep -q "^erp-client $version, build " <<<"$out"

depends=$(dpkg-query -W -f='${Depends}' erp-client)
for p in libqt6widgets6 libpq5 libxlsxwriter qt6-translations-l10n postgresql-client; do
  expect "package depends on $p" grep -q "$p" <<<"$depends"
done

psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db"
run /usr/bin/erp-client-db "$PGHOST" "$db"
expect "installed erp-client-db creates a database" [ "$status" -eq 0 ]
expect "it carries the installed version" \
  [ "$(psql -X -tA -d "$db" -c 'SELECT version FROM erp_schema_version')" = \
    "$(ls /usr/share/erp-client/sql/upgrade | sed 's/\.sql$//' | sort -n | tail -1)" ]
finish

# Throwaway PostgreSQL 15 cluster that listens on a unix socket in its own folder (and on
# CLUSTER_LISTEN's TCP addresses when a caller sets it) and
# checks passwords (scram-sha-256) also there. Sourced by scripts/test and scripts/run.
# PostgreSQL refuses to run as root: as root the server runs as the `postgres` system user.

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
# A caller may listen on TCP too: CLUSTER_LISTEN (addresses) and CLUSTER_PORT before sourcing.
CLUSTER_PORT=${CLUSTER_PORT:-5432}
CLUSTER_SUPERUSER=erp_admin

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The server's messages in Russian, as a plant's server speaks, where the machine has the
# locale; otherwise the server's default, silently.
server_message_options() {
  if locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then echo "-c lc_messages=ru_RU.UTF-8"; fi
}

# cluster_start DIR: creates (when new) and starts a cluster in DIR/data with its socket in DIR,
# listening on CLUSTER_PORT. Sets CLUSTER_DIR and CLUSTER_PASSWORD (kept in
# DIR/.superuser_password).
cluster_start() {
  CLUSTER_DIR=$1
  mkdir -p "$CLUSTER_DIR"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$CLUSTER_DIR"; chmod 755 "$CLUSTER_DIR"; fi
  if [ ! -f "$CLUSTER_DIR/data/PG_VERSION" ]; then
    local pwfile="$CLUSTER_DIR/.superuser_password"
    head -c 18 /dev/urandom | base64 | tr -d '/+=' > "$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$pwfile"
    chmod 600 "$pwfile"
    as_server_user "$PGBIN/initdb" -D "$CLUSTER_DIR/data" -U "$CLUSTER_SUPERUSER" \
      --pwfile="$pwfile" --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >/dev/null
  fi
  CLUSTER_PASSWORD=$(cat "$CLUSTER_DIR/.superuser_password")
  as_server_user "$PGBIN/pg_ctl" -D "$CLUSTER_DIR/data" -l "$CLUSTER_DIR/server.log" -w \
    -o "-c listen_addresses='${CLUSTER_LISTEN:-}' -c unix_socket_directories='$CLUSTER_DIR' -p $CLUSTER_PORT -c fsync=off $(server_message_options)" \
    start >/dev/null
}

# cluster_start_standby DIR PORT: a streaming standby of the running cluster (CLUSTER_DIR),
# copied with pg_basebackup into DIR/data and started on PORT with its socket in DIR.
cluster_start_standby() {
  local dir=$1 port=$2
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; chmod 755 "$dir"; fi
  as_server_user env PGPASSWORD="$CLUSTER_PASSWORD" "$PGBIN/pg_basebackup" -h "$CLUSTER_DIR" \
    -p "$CLUSTER_PORT" -U "$CLUSTER_SUPERUSER" -D "$dir/data" -R -X stream -c fast
  as_server_user "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off $(server_message_options)" \
    start >/dev/null
}

cluster_stop() {
  [ -n "${CLUSTER_DIR:-}" ] && [ -f "$CLUSTER_DIR/data/postmaster.pid" ] &&
    as_server_user "$PGBIN/pg_ctl" -D "$CLUSTER_DIR/data" -m fast -w stop >/dev/null || true
}

# cluster_psql DB ARGS...: psql as the superuser, stopping at the first error.
cluster_psql() {
  local db=$1; shift
  PGPASSWORD=$CLUSTER_PASSWORD psql -X -q -v ON_ERROR_STOP=1 -h "$CLUSTER_DIR" -p "$CLUSTER_PORT" \
    -U "$CLUSTER_SUPERUSER" -d "$db" "$@"
}

# cluster_load DB: a new database DB with the reference schema, roles and demo data, and
# the given password for every plant login role.
cluster_load() {
  local db=$1 role_password=$2
  cluster_psql postgres -c "DROP DATABASE IF EXISTS \"$db\"" -c "CREATE DATABASE \"$db\""
  cluster_psql "$db" -f "$ROOT/sql/install.sql" >/dev/null
  cluster_psql "$db" -f "$ROOT/sql/demo.sql" >/dev/null
  cluster_psql "$db" -v password="$role_password" -f "$ROOT/sql/role_passwords.sql" >/dev/null
}

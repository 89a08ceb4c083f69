#!/usr/bin/env bash
# A throwaway cluster of the TLS tests' own, listening on 127.0.0.1, with a server certificate
# signed by a root certificate made here (DIR/certs/root.crt) and a second, foreign root
# (DIR/certs/other_root.crt). TLS stays off until ssl-on.
#   tls_cluster.sh start DIR PORT   prints the superuser's password
#   tls_cluster.sh ssl-on DIR PORT
#   tls_cluster.sh stop DIR PORT
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cmd=$1 dir=$2
export CLUSTER_PORT=$3 CLUSTER_LISTEN=127.0.0.1
. "$ROOT/scripts/lib/cluster.sh"

make_certs() {
  local certs=$dir/certs
  mkdir -p "$certs"
  for root in root other_root; do
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=erp test $root" \
      -keyout "$certs/$root.key" -out "$certs/$root.crt" 2>/dev/null
  done
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$certs/server.key" \
    -out "$certs/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\n' > "$certs/server.ext"
  openssl x509 -req -in "$certs/server.csr" -CA "$certs/root.crt" -CAkey "$certs/root.key" \
    -CAcreateserial -days 2 -extfile "$certs/server.ext" -out "$certs/server.crt" 2>/dev/null
}

case $cmd in
start)
  # The server's user (postgres, when run as root) reaches its folder through this one.
  if [ "$(id -u)" -eq 0 ]; then chmod 711 "$dir"; fi
  make_certs
  cluster_start "$dir/pg"
  cp "$dir/certs/server.crt" "$dir/certs/server.key" "$dir/pg/data/"
  chmod 600 "$dir/pg/data/server.key"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir/pg/data/server.crt" "$dir/pg/data/server.key"; fi
  echo "$CLUSTER_PASSWORD"
  ;;
ssl-on)
  CLUSTER_DIR=$dir/pg
  CLUSTER_PASSWORD=$(cat "$CLUSTER_DIR/.superuser_password")
  cluster_psql postgres -c "ALTER SYSTEM SET ssl = on" -c "SELECT pg_reload_conf()" >/dev/null
  for _ in $(seq 50); do
    [ "$(cluster_psql postgres -tAc 'SHOW ssl')" = on ] && exit 0
    sleep 0.1
  done
  echo "the server did not turn TLS on" >&2
  exit 1
  ;;
stop)
  CLUSTER_DIR=$dir/pg
  cluster_stop
  ;;
esac

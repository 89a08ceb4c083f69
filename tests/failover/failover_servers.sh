#!/usr/bin/env bash
# A primary and its streaming standby for the failover test, each listening on a unix socket
# in its own folder under DIR (primary on port 5441, standby on 5442).
#   start DIR       both running, the standby streaming from the primary
#   fail_over DIR   the primary stopped, the standby promoted to accept writes
#   stop DIR        both stopped
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/lib/cluster.sh"
dir=$2
CLUSTER_PORT=5441
case $1 in
  start)
    cluster_start "$dir/primary"
    cluster_start_standby "$dir/standby" 5442 ;;
  fail_over)
    CLUSTER_DIR=$dir/primary
    cluster_stop
    as_server_user "$PGBIN/pg_ctl" -D "$dir/standby/data" -w promote >/dev/null ;;
  stop)
    CLUSTER_DIR=$dir/primary
    cluster_stop
    CLUSTER_DIR=$dir/standby
    cluster_stop ;;
esac

#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests, on the loopback address only.
#
#   pg-test-server.sh start STATE-DIR   creates a cluster in a temporary folder, starts it on a
#                                       free port and writes its URI to STATE-DIR/uri
#   pg-test-server.sh stop STATE-DIR    stops that server and removes its folder
#   pg-test-server.sh pause STATE-DIR   stops that server as an administrator does (its
#                                       sessions end), keeping its cluster
#   pg-test-server.sh resume STATE-DIR  starts it again on the same address
#
# The cluster trusts every connection from 127.0.0.1 (it listens nowhere else) and runs
# without fsync and with the least write-ahead log: it holds nothing but test rows, and a
# crash loses nothing a test needs again. Nothing vacuums on its own: a test's database
# lives for one test function, and a vacuum's session on the database that the next one
# is copied from would make that copy wait. initdb refuses to run as root, so as root the
# cluster belongs to the postgres account; otherwise to the invoking user.
set -euo pipefail

command=${1:-}
state=${2:-}
if [ -z "$command" ] || [ -z "$state" ]; then
    echo "usage: $0 start|stop|pause|resume STATE-DIR" >&2
    exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/pg_ctl" ]; then
    echo "PostgreSQL's server programs are not installed (Debian package postgresql)." >&2
    exit 1
fi

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop_server() {
    [ -f "$state/datadir" ] || return 0
    local data
    data=$(cat "$state/datadir")
    if [ -d "$data" ]; then
        as_owner "$bindir/pg_ctl" -D "$data/cluster" -m immediate -w stop >/dev/null 2>&1 || true
        rm -rf "$data"
    fi
    rm -f "$state/datadir" "$state/uri"
}

case "$command" in
start)
    mkdir -p "$state"
    stop_server # a server left behind by an interrupted run
    # As root the cluster belongs to postgres, who must reach its folder: /tmp
    # then, unless TMPDIR is open to every account (a memory file system).
    tmp=${TMPDIR:-/tmp}
    if [ "$(id -u)" -eq 0 ] && ! as_owner test -w "$tmp" -a -x "$tmp"; then
        tmp=/tmp
    fi
    data=$(mktemp -d "$tmp/pelvanor-pg.XXXXXX")
    echo "$data" >"$state/datadir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$data"
    chmod 700 "$data"
    as_owner "$bindir/initdb" -D "$data/cluster" -U pelvanor -A trust -E UTF8 \
        --locale=C.UTF-8 >"$data/initdb.log" 2>&1 ||
        { cat "$data/initdb.log" >&2; stop_server; exit 1; }
    cat >>"$data/cluster/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$data'
fsync = off
synchronous_commit = off
full_page_writes = off
wal_level = minimal
max_wal_senders = 0
max_connections = 200
autovacuum = off
EOF
    # A free port: the first of a few random ones that the server can bind.
    for _ in $(seq 1 10); do
        port=$((20000 + RANDOM % 30000))
        if as_owner "$bindir/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 30 \
            -o "-p $port" start >/dev/null 2>&1; then
            echo "postgresql://pelvanor@127.0.0.1:$port" >"$state/uri"
            echo "PostgreSQL test server on 127.0.0.1:$port"
            exit 0
        fi
    done
    cat "$data/server.log" >&2 || true
    stop_server
    echo "The PostgreSQL test server did not start." >&2
    exit 1
    ;;
stop)
    stop_server
    ;;
pause)
    data=$(cat "$state/datadir")
    as_owner "$bindir/pg_ctl" -D "$data/cluster" -m fast -w stop >/dev/null
    ;;
resume)
    data=$(cat "$state/datadir")
    port=$(sed 's/.*://' "$state/uri")
    as_owner "$bindir/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 30 \
        -o "-p $port" start >/dev/null
    ;;
*)
    echo "usage: $0 start|stop|pause|resume STATE-DIR" >&2
    exit 2
    ;;
esac

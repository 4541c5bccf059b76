#!/usr/bin/env bash
# start|stop STATE_DIR: a throw-away PostgreSQL server for the tests, reached only through a
# socket in a private folder (no TCP port to collide with). It runs as an unprivileged user:
# as root (CI) the 'postgres' account the Debian package creates. 'start' leaves the libpq
# connection string in STATE_DIR/conninfo, or no such file where PostgreSQL is not installed.
set -euo pipefail
command=$1
state=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
run_as=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  run_as=(runuser -u postgres --)
  user=postgres
fi

stop() {
  [ -f "$state/socketdir" ] || return 0
  local dir
  dir=$(cat "$state/socketdir")
  [ -f "$dir/data/postmaster.pid" ] && "${run_as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null || true
  rm -rf "$dir" "$state"
}

case "$command" in
start)
  stop
  mkdir -p "$state"
  if [ -z "$bin" ] || { [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; }; then
    echo "PostgreSQL is not installed here: the tests against the server engine are skipped."
    exit 0
  fi
  dir=$(mktemp -d /tmp/travelmgr-pg.XXXXXX)
  echo "$dir" > "$state/socketdir"
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  "${run_as[@]}" "$bin/initdb" -D "$dir/data" -U "$user" -A trust -E UTF8 --no-locale >"$dir/initdb.log"
  # Durability is not under test: without fsync the server keeps up with the test run.
  "${run_as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-k $dir -c listen_addresses= -c fsync=off -c full_page_writes=off" start >/dev/null
  echo "host=$dir user=$user" > "$state/conninfo"
  echo "PostgreSQL test server started on the socket in $dir"
  ;;
stop)
  stop
  ;;
esac

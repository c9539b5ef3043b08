#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: its data, its Unix socket and
# its log in one folder, no TCP port (listen_addresses=''), durable commits
# (fsync on), the bootstrap role "tevo" trusted on the socket alone. It
# never touches the machine's own clusters.
#
#   tools/pg-test-server.sh start FOLDER   starts it; prints the lines
#                                          HOST=<socket folder>, USER=tevo
#   tools/pg-test-server.sh stop FOLDER    stops it at once and removes FOLDER
#   tools/pg-test-server.sh pause FOLDER   stops the server at once (as a
#                                          crash would), keeping its data
#   tools/pg-test-server.sh resume FOLDER  starts the paused server again
#   tools/pg-test-server.sh watch FOLDER   waits until its standard input
#                                          ends, then stops it (the test
#                                          program's guard: the input is a
#                                          pipe the program holds open, so a
#                                          program killed by any signal still
#                                          leaves no server running)
#
# The server refuses to run as root, so as root every step of the server
# runs as the system user "postgres", made when missing, which owns FOLDER.
# A cluster is copied from a template made once per user and server version
# (initdb costs seconds; a copy a fraction of one), built under a lock so
# that test programs starting at once make it once. start fails (non-zero,
# the reason on standard error, everything it started stopped again) when
# the server's programs are missing or it does not start within 30 seconds.
set -uo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop|pause|resume|watch FOLDER" >&2
    exit 2
fi
# The folder is removed whole when the cluster stops: only a folder of its
# own under /tmp is taken.
case "$dir" in
/tmp/?*) ;;
*)
    echo "pg-test-server: the cluster's folder must lie under /tmp: $dir" >&2
    exit 2
    ;;
esac
case "$dir" in
*/../* | */..) echo "pg-test-server: the cluster's folder must not climb out of /tmp: $dir" >&2; exit 2 ;;
esac

bindir() {
    if [ -n "${TEVO_PG_BINDIR:-}" ]; then
        echo "$TEVO_PG_BINDIR"
    elif command -v initdb >/dev/null 2>&1; then
        dirname "$(command -v initdb)"
    else
        ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1
    fi
}
bin=$(bindir)
os_user=postgres

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$os_user" -- "$@"
    else
        "$@"
    fi
}

stop() {
    if [ -f "$dir/data/postmaster.pid" ] && [ -n "$bin" ]; then
        as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -s -t 30 stop >/dev/null 2>&1
    fi
    # Should pg_ctl have failed, the postmaster named in its pid file goes.
    if [ -f "$dir/data/postmaster.pid" ]; then
        pid=$(head -1 "$dir/data/postmaster.pid")
        [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
}

die() {
    echo "pg-test-server: $*" >&2
    [ -f "$dir/server.log" ] && tail -5 "$dir/server.log" >&2
    stop
    exit 1
}

case "$cmd" in
stop)
    stop
    exit 0
    ;;
watch)
    cat >/dev/null
    stop
    exit 0
    ;;
pause)
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -s -t 30 stop >/dev/null 2>&1 ||
        { echo "pg-test-server: the server did not stop" >&2; exit 1; }
    exit 0
    ;;
resume)
    as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 -s start >/dev/null 2>&1 ||
        { echo "pg-test-server: the server did not start again" >&2; exit 1; }
    exit 0
    ;;
start) ;;
*)
    echo "usage: $0 start|stop|pause|resume|watch FOLDER" >&2
    exit 2
    ;;
esac

[ -n "$bin" ] && [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] ||
    { echo "pg-test-server: the PostgreSQL server programs (initdb, pg_ctl) are missing: install the postgresql package (./test.sh does)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
    if ! id -u "$os_user" >/dev/null 2>&1; then
        # Another test program may make it at the same moment.
        useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin "$os_user" >/dev/null 2>&1
        id -u "$os_user" >/dev/null 2>&1 || { echo "pg-test-server: cannot make the user $os_user" >&2; exit 1; }
    fi
fi

mkdir -p "$dir" || exit 1
[ "$(id -u)" -eq 0 ] && chown "$os_user:" "$dir"
chmod 700 "$dir"

version=$("$bin/initdb" --version | sed -n 's/.*(PostgreSQL) \([0-9.]*\).*/\1/p')
# Raised whenever the template's settings below change, so that a template
# made before is not taken. In /tmp whatever TMPDIR says: the server's user
# must reach it.
settings=1
template="/tmp/tevo-pg-template-$(id -u)-$version-$settings"
make_template() {
    # Only a template this user (or, as root, the server's user) made is taken.
    local owner
    owner=$(stat -c %U "$template" 2>/dev/null)
    if [ -f "$template/PG_VERSION" ] && { [ "$owner" = "$(id -un)" ] || { [ "$(id -u)" -eq 0 ] && [ "$owner" = "$os_user" ]; }; }; then
        return 0
    fi
    local work
    work=$(mktemp -d "${template}.XXXXXX") || return 1
    [ "$(id -u)" -eq 0 ] && chown "$os_user:" "$work"
    if ! as_server "$bin/initdb" -D "$work/data" -U tevo -E UTF8 --locale=C -A trust -N \
        >"$work/initdb.log" 2>&1; then
        cat "$work/initdb.log" >&2
        rm -rf "$work"
        return 1
    fi
    cat >>"$work/data/postgresql.conf" <<CONF
listen_addresses = ''
fsync = on
synchronous_commit = on
full_page_writes = on
max_connections = 40
shared_buffers = 32MB
unix_socket_permissions = 0700
log_min_messages = warning
CONF
    rm -rf "$template"
    mv "$work/data" "$template" && rm -rf "$work"
}
exec 9>"${template}.lock" || die "cannot lock ${template}.lock"
flock 9 || die "cannot lock ${template}.lock"
make_template || die "initdb failed"
cp -a "$template" "$dir/data" || die "cannot copy the cluster template"
exec 9>&-
[ "$(id -u)" -eq 0 ] && chown -R "$os_user:" "$dir/data"
echo "unix_socket_directories = '$dir'" >>"$dir/data/postgresql.conf"

as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 -s start >/dev/null 2>&1 ||
    die "the server did not start"

echo "HOST=$dir"
echo "USER=tevo"

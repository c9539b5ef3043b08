#!/usr/bin/env bash
# A private CUPS daemon for the print tests: its own configuration, spool
# and logs in one folder, listening on 127.0.0.1 only, with one queue,
# "tevo-pdf", that writes each job as a PDF file into <folder>/out
# (cups-pdf). It never touches the machine's own CUPS set-up, apart from
# the one cups-pdf instance file it must place in /etc/cups and removes
# again.
#
#   tools/cups-test-server.sh start FOLDER   starts it; prints the lines
#                                            CUPS_SERVER=127.0.0.1:<port>,
#                                            PRINTER=tevo-pdf, PDF_DIR=<dir>
#   tools/cups-test-server.sh stop FOLDER    stops it and removes FOLDER
#
# start fails (non-zero, with the reason on standard error, everything it
# started stopped again) when CUPS, cups-pdf or root rights are missing or
# the daemon does not answer within a few seconds. It never waits longer.
set -uo pipefail

queue=tevo-pdf
cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
fi

instance_file() { echo "/etc/cups/cups-pdf-tevo$(cat "$dir/port" 2>/dev/null).conf"; }

. "$(dirname "$0")/stop-pid.sh"

stop() {
    tevo_stop_pid "$dir/cupsd.pid"
    [ -f "$dir/port" ] && rm -f "$(instance_file)"
    rm -rf "$dir"
}

die() {
    echo "cups-test-server: $*" >&2
    [ -f "$dir/log/error_log" ] && tail -5 "$dir/log/error_log" >&2
    stop
    exit 1
}

if [ "$cmd" = stop ]; then
    stop
    exit 0
fi
[ "$cmd" = start ] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }

[ "$(id -u)" -eq 0 ] || { echo "cups-test-server: needs root (cups-pdf runs as root)" >&2; exit 1; }
for f in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/lib/cups/backend/cups-pdf; do
    [ -x "$f" ] || { echo "cups-test-server: $f is missing" >&2; exit 1; }
done
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -1)
[ -n "$ppd" ] || { echo "cups-test-server: the cups-pdf PPD is missing" >&2; exit 1; }

mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,run/certs,log,out,cups-pdf-spool} || exit 1
chmod 1777 "$dir/out" "$dir/cups-pdf-spool"

# A free port: the first one from a spread start that nothing answers on.
port=
for try in $(seq 0 40); do
    p=$(( 20000 + ($$ * 7 + try * 131) % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
        port=$p
        break
    fi
done
[ -n "$port" ] || die "no free port"
echo "$port" > "$dir/port"

cat > "$dir/etc/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat > "$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
Sandboxing Relaxed
EOF
cat > "$(instance_file)" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/cups-pdf-spool
Log $dir/log
UserUMask 0000
AnonUMask 0000
LowerCase 0
Grp root
EOF

/usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"

export CUPS_SERVER=127.0.0.1:$port
up=
for _ in $(seq 50); do
    if timeout 2 lpstat -r 2>/dev/null | grep -q "is running"; then
        up=1
        break
    fi
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.1
done
[ -n "$up" ] || die "cupsd did not start on port $port"

timeout 10 lpadmin -p "$queue" -E -v "cups-pdf:/tevo$port" -P "$ppd" -D "Test PDF queue" \
    >/dev/null 2>"$dir/log/lpadmin.err" || die "lpadmin failed: $(cat "$dir/log/lpadmin.err")"
# pdftocairo keeps the text of the PDF that Qt sends readable through the
# PostScript step of the queue; the other renderers lose its character codes.
timeout 10 lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo >/dev/null 2>&1 \
    || die "cannot set the renderer of $queue"
timeout 10 lpadmin -d "$queue" >/dev/null 2>&1 || die "cannot make $queue the default"

echo "CUPS_SERVER=$CUPS_SERVER"
echo "PRINTER=$queue"
echo "PDF_DIR=$dir/out"

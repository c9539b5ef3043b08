#!/usr/bin/env bash
# A private object-store server for the extension library's tests: s3rver
# (pinned by tools/s3rver/package-lock.json) on 127.0.0.1 only, on a free
# port, keeping its containers in FOLDER/data, stopping by itself after a
# time limit. s3rver knows the one key pair S3RVER / S3RVER. A front in
# the same process hands it only complete requests, so an upload broken
# off leaves nothing, as with the real store.
#
#   tools/s3-test-server.sh start FOLDER INSTALL   starts it (installing s3rver
#                                                   into INSTALL first, normally
#                                                   the build folder's s3rver/);
#                                                   prints S3_ENDPOINT=http://127.0.0.1:<port>
#   tools/s3-test-server.sh stop FOLDER            stops it and removes FOLDER
#
# TEVO_TEST_SERVER_SECONDS sets the time limit (default 600). start fails
# (non-zero, with the reason on standard error) when node or npm is missing
# and cannot be installed, when the install fails, or when the server does
# not answer within a few seconds.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/stop-pid.sh"
cmd=${1:-}
dir=${2:-}
usage() { echo "usage: $0 start FOLDER INSTALL | stop FOLDER" >&2; exit 2; }
[ -n "$cmd" ] && [ -n "$dir" ] || usage

stop() {
    tevo_stop_pid "$dir/server.pid"
    rm -rf "$dir"
}

die() {
    echo "s3-test-server: $*" >&2
    [ -f "$dir/server.log" ] && tail -5 "$dir/server.log" >&2
    stop
    exit 1
}

case "$cmd" in
    stop) stop; exit 0 ;;
    start) ;;
    *) usage ;;
esac
install=${3:-}
[ -n "$install" ] || usage

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "s3-test-server: node and npm are missing (apt-get install nodejs npm)" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null 2>&1 \
        || { echo "s3-test-server: nodejs and npm could not be installed" >&2; exit 1; }
fi

# One install per build folder; test programs starting side by side wait
# for each other's install rather than mixing two.
mkdir -p "$install" || { echo "s3-test-server: cannot make $install" >&2; exit 1; }
(
    flock 9
    if ! cmp -s "$here/s3rver/package-lock.json" "$install/package-lock.json" \
        || [ ! -f "$install/node_modules/s3rver/package.json" ]; then
        cp "$here/s3rver/package.json" "$here/s3rver/package-lock.json" "$install/" || exit 1
        (cd "$install" && timeout 300 npm ci --no-audit --no-fund --silent) >"$install/install.log" 2>&1 || exit 1
    fi
) 9>"$install/.lock" || { echo "s3-test-server: npm could not install s3rver: $(tail -3 "$install/install.log" 2>/dev/null)" >&2; exit 1; }

mkdir -p "$dir/data" || exit 1
cat > "$dir/run.js" <<'JS'
// s3rver behind a front that hands it only whole requests: s3rver writes a
// PUT's body into the object as it arrives and keeps whatever came when
// the client breaks off, where the store it stands in for keeps nothing
// of a body shorter than its length. The front spools each body to a file
// and forwards it only once complete; answers stream straight back.
const S3rver = require('s3rver');
const fs = require('fs');
const http = require('http');
const path = require('path');
const [directory, portFile, seconds] = process.argv.slice(2);
const spool = path.join(path.dirname(directory), 'spool');
fs.mkdirSync(spool, { recursive: true });
let spooled = 0;
// Every request's method and path, one a line, for tests that prove which
// requests a call made (the parts of a large upload, its abort).
const requestLog = path.join(path.dirname(directory), 'requests.log');

function forward(req, res, inner, file) {
  const out = http.request({ host: '127.0.0.1', port: inner, method: req.method, path: req.url,
                             headers: req.headers }, (answer) => {
    res.writeHead(answer.statusCode, answer.headers);
    answer.pipe(res);
  });
  out.on('error', () => res.destroy());
  out.on('close', () => file && fs.rm(file, () => {}));
  if (file) fs.createReadStream(file).pipe(out); else out.end();
}

const backend = new S3rver({ address: '127.0.0.1', port: 0, silent: true, directory, vhostBuckets: false });
backend.run().then((inner) => {
  const front = http.createServer((req, res) => {
    fs.appendFileSync(requestLog, `${req.method} ${req.url}\n`);
    const length = Number(req.headers['content-length'] || 0);
    if (!length) return req.resume().on('end', () => forward(req, res, inner.port));
    const file = path.join(spool, String(++spooled));
    const sink = fs.createWriteStream(file);
    let received = 0, dropped = false;
    // A client breaking off mid-body: the spool goes and nothing is
    // forwarded. The pipe is taken down before the file stream is, and both
    // streams' errors are handled here: an unhandled stream error ends
    // node, and with it the server under every later test.
    const drop = () => {
      if (dropped) return;
      dropped = true;
      req.unpipe(sink);
      sink.destroy();
      fs.rm(file, () => {});
    };
    sink.on('error', drop);
    req.on('error', drop);
    req.on('aborted', drop);
    req.on('data', (chunk) => { received += chunk.length; });
    req.pipe(sink).on('finish', () => {
      if (dropped) return;
      if (received === length) forward(req, res, inner.port, file);
      else fs.rm(file, () => res.destroy());
    });
  });
  front.listen(0, '127.0.0.1', () => fs.writeFileSync(portFile, String(front.address().port)));
}, (error) => { console.error(String(error)); process.exit(1); });
// The time limit holds whatever the server is doing.
setTimeout(() => process.exit(0), Number(seconds) * 1000);
JS
NODE_PATH="$install/node_modules" node "$dir/run.js" "$dir/data" "$dir/port" "${TEVO_TEST_SERVER_SECONDS:-600}" \
    </dev/null >"$dir/server.log" 2>&1 &
echo $! > "$dir/server.pid"

for _ in $(seq 100); do
    [ -s "$dir/port" ] && break
    kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
    sleep 0.1
done
[ -s "$dir/port" ] || die "s3rver did not start"
echo "S3_ENDPOINT=http://127.0.0.1:$(cat "$dir/port")"

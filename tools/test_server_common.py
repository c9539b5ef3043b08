"""What the Python test servers share (tools/smtp-test-server.py,
tools/http-test-server.py, tools/ftp-test-server.py): the start and stop commands of
tools/cups-test-server.sh, a certificate made for the run by openssl, and
a time limit after which a server stops by itself.

    SERVER start FOLDER [options]   starts it in the background, prints its
                                    lines (PORT=..., CA_FILE=...) once it
                                    listens; fails with the reason otherwise
    SERVER stop FOLDER              stops it and removes FOLDER

Servers listen on 127.0.0.1 only, on a port the system picks.
"""
import os
import shutil
import signal
import subprocess
import sys
import time


def make_certificate(folder):
    """A self-signed certificate for 127.0.0.1 and localhost; returns
    (certificate, key). The certificate is also the tests' CA file."""
    cert = os.path.join(folder, "ca.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return cert, key


def ended(pid):
    """Whether the process has ended and only waits to be reaped (a
    zombie, where nothing reaps orphans), which signal 0 still finds."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (OSError, IndexError):
        return False


def stop(folder):
    pid_file = os.path.join(folder, "server.pid")
    if os.path.exists(pid_file):
        with open(pid_file) as f:
            pid = int(f.read().strip() or 0)
        if pid:
            try:
                os.kill(pid, signal.SIGTERM)
                for _ in range(50):
                    os.kill(pid, 0)
                    if ended(pid):
                        break
                    time.sleep(0.1)
                else:
                    os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    shutil.rmtree(folder, ignore_errors=True)


def main(name, serve):
    """serve(folder, options) runs the server in the foreground: it writes
    folder/lines (what start prints) once it listens, and returns when the
    time limit is reached."""
    if len(sys.argv) < 3 or sys.argv[1] not in ("start", "stop", "serve"):
        print(f"usage: {sys.argv[0]} start|stop FOLDER [options]", file=sys.stderr)
        sys.exit(2)
    command, folder, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    if command == "stop":
        stop(folder)
        return
    if command == "serve":
        serve(folder, options)
        return
    os.makedirs(folder, exist_ok=True)
    log = open(os.path.join(folder, "server.log"), "w")
    child = subprocess.Popen([sys.executable, os.path.abspath(sys.argv[0]), "serve", folder] + options,
                             stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    with open(os.path.join(folder, "server.pid"), "w") as f:
        f.write(str(child.pid))
    lines = os.path.join(folder, "lines")
    for _ in range(100):
        if os.path.exists(lines) or child.poll() is not None:
            break
        time.sleep(0.1)
    if not os.path.exists(lines):
        log.close()
        with open(os.path.join(folder, "server.log")) as f:
            reason = f.read().strip().splitlines()[-3:]
        print(f"{name}: the server did not start: {' / '.join(reason)}", file=sys.stderr)
        stop(folder)
        sys.exit(1)
    with open(lines) as f:
        sys.stdout.write(f.read())


def time_limit():
    return float(os.environ.get("TEVO_TEST_SERVER_SECONDS", "600"))


def write_lines(folder, lines):
    """Publishes what start prints, atomically, so start never reads half."""
    temporary = os.path.join(folder, "lines.tmp")
    with open(temporary, "w") as f:
        f.write("".join(line + "\n" for line in lines))
    os.rename(temporary, os.path.join(folder, "lines"))

#!/usr/bin/python3
"""A recording HTTP server for the extension library's tests: the SMS
gateway, and an object-store endpoint for the calls s3rver does not answer
(ACL changes, a refused signature). Started and stopped as
test_server_common.py says:

    tools/http-test-server.py start FOLDER [--tls]

Every request is saved as FOLDER/requests/<n>.json (method, path, query,
headers, body as text) before it is answered. The answer comes from
FOLDER/script.json when it exists: a list of rules {"method", "path",
"query"} (each optional; "path" matched whole, "query" as a substring)
with "status", "body" and "content_type"; the first rule that matches
answers, else 200 with an empty body. A rule with "stall": N (bytes)
hangs the transfer until the server stops, for cancelling: an upload's
body is never read, a download announces N bytes and sends a tenth. --tls serves HTTPS with a certificate made
for the run (printed as CA_FILE).
"""
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

sys.dont_write_bytecode = True    # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_server_common as common  # noqa: E402


def handler_for(folder):
    requests = os.path.join(folder, "requests")
    os.makedirs(requests, exist_ok=True)
    counter = {"n": 0}
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def rule(self, url):
            script = os.path.join(folder, "script.json")
            if not os.path.exists(script):
                return {}
            with open(script) as f:
                rules = json.load(f)
            for rule in rules:
                if (rule.get("method", self.command) == self.command
                        and rule.get("path", urllib.parse.unquote(url.path)) == urllib.parse.unquote(url.path)
                        and rule.get("query", "") in url.query):
                    return rule
            return {}

        def answer(self):
            url = urllib.parse.urlsplit(self.path)
            rule = self.rule(url)
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length and "stall" not in rule else b""
            record = {
                "method": self.command,
                "path": urllib.parse.unquote(url.path),
                "query": url.query,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body.decode("utf-8", "replace"),
            }
            with lock:
                counter["n"] += 1
                name = os.path.join(requests, str(counter["n"]))
            with open(name + ".tmp", "w") as f:
                json.dump(record, f)
            os.rename(name + ".tmp", name + ".json")
            if "stall" in rule and self.command in ("PUT", "POST"):
                time.sleep(common.time_limit())    # takes nothing and never answers
                return
            if "stall" in rule:
                self.send_response(200)
                self.send_header("Content-Length", str(rule["stall"]))
                self.end_headers()
                self.wfile.write(b"x" * (rule["stall"] // 10))
                self.wfile.flush()
                time.sleep(common.time_limit())
                return
            status = rule.get("status", 200)
            kind = rule.get("content_type", "application/xml" if rule else "text/plain")
            data = rule.get("body", "").encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        do_GET = do_PUT = do_POST = do_DELETE = do_HEAD = answer

    return Handler


def serve(folder, options):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(folder))
    lines = [f"PORT={server.server_address[1]}"]
    if "--tls" in options:
        cert, key = common.make_certificate(folder)
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        lines.append(f"CA_FILE={cert}")
    lines.append(f"REQUEST_DIR={os.path.join(folder, 'requests')}")
    threading.Thread(target=server.serve_forever, daemon=True).start()
    common.write_lines(folder, lines)
    time.sleep(common.time_limit())


if __name__ == "__main__":
    common.main("http-test-server", serve)

#!/usr/bin/python3
"""A private SMTP server for the extension library's mail tests (Debian
python3-aiosmtpd), started and stopped as test_server_common.py says.

    tools/smtp-test-server.py start FOLDER [--tls plain|starttls|tls]

--tls plain offers no STARTTLS, starttls (the default) offers it, tls
speaks TLS from the start; the certificate is made for the run (its file
is printed as CA_FILE). AUTH PLAIN and LOGIN accept the one user "tevo"
with the password "tevo-secret" and refuse any other; a mail without AUTH
is taken too. Each mail is saved as FOLDER/mail/<n>.eml with its envelope
in FOLDER/mail/<n>.json (mail_from, rcpt_tos, tls, user); each AUTH
attempt, taken or refused, adds a line "<user> tls" or "<user> plain" to
FOLDER/mail/auth.log.
"""
import asyncio
import json
import os
import ssl
import sys

sys.dont_write_bytecode = True    # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_server_common as common  # noqa: E402

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword  # noqa: E402

USER, PASSWORD = b"tevo", b"tevo-secret"


class Saver:
    def __init__(self, folder):
        self.folder = os.path.join(folder, "mail")
        os.makedirs(self.folder, exist_ok=True)
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None,
            "user": session.auth_data.login.decode("latin-1")
            if session.authenticated and isinstance(session.auth_data, LoginPassword) else "",
        }
        with open(base + ".json.tmp", "w") as f:
            json.dump(record, f)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 OK"


def authenticator(folder):
    def authenticate(server, session, envelope, mechanism, auth_data):
        login = auth_data.login if isinstance(auth_data, LoginPassword) else b""
        tls = session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None
        with open(os.path.join(folder, "auth.log"), "a") as f:
            f.write(f"{login.decode('latin-1')} {'tls' if tls else 'plain'}\n")
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER and auth_data.password == PASSWORD
        return AuthResult(success=ok, handled=False, auth_data=auth_data)
    return authenticate


def serve(folder, options):
    mode = "starttls"
    if "--tls" in options:
        mode = options[options.index("--tls") + 1]
    cert, key = common.make_certificate(folder)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    handler = Saver(folder)

    def factory():
        return SMTP(handler, hostname="127.0.0.1", authenticator=authenticator(handler.folder), auth_require_tls=False,
                    tls_context=context if mode == "starttls" else None)

    async def run():
        server = await asyncio.get_running_loop().create_server(
            factory, host="127.0.0.1", port=0, ssl=context if mode == "tls" else None)
        port = server.sockets[0].getsockname()[1]
        common.write_lines(folder, [f"PORT={port}", f"CA_FILE={cert}", f"MAIL_DIR={handler.folder}"])
        await asyncio.sleep(common.time_limit())

    asyncio.run(run())


if __name__ == "__main__":
    common.main("smtp-test-server", serve)

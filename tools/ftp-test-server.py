#!/usr/bin/python3
"""A private FTP server (pyftpdlib) for the HTML editor control's tests.
Started and stopped as test_server_common.py says:

    tools/ftp-test-server.py start FOLDER [--throttle BYTES] [--no-mlsd]

It serves FOLDER/root to one user with a password made for the run, with
every right, and says each file's mode in its MLSD answers (UNIX.mode, as
many servers do). It prints PORT, USER, PASSWORD and ROOT. --throttle limits every
data transfer to BYTES a second, so a transfer lasts long enough to be
cancelled while it runs; --no-mlsd makes the server refuse MLSD (and
MLST), as older servers do, so a client must list by LIST.
"""
import logging
import os
import secrets
import sys
import threading
import time

sys.dont_write_bytecode = True    # nothing left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_server_common as common  # noqa: E402


def option_value(options, name, default=None):
    if name in options:
        at = options.index(name)
        if at + 1 < len(options):
            return options[at + 1]
    return default


def serve(folder, options):
    # Imported by the server alone: start and stop need none of it.
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(message)s")
    root = os.path.join(folder, "root")
    os.makedirs(root, exist_ok=True)
    user, password = "tevo", secrets.token_hex(8)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, **kwargs)
            self._current_facts.append("unix.mode")

    Handler.authorizer = authorizer
    Handler.banner = "tevo test server ready."
    throttle = option_value(options, "--throttle")
    if throttle:
        class Throttled(ThrottledDTPHandler):
            read_limit = int(throttle)
            write_limit = int(throttle)
        Handler.dtp_handler = Throttled
    if "--no-mlsd" in options:
        Handler.proto_cmds = {name: info for name, info in FTPHandler.proto_cmds.items()
                              if name not in ("MLSD", "MLST")}

    server = FTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    common.write_lines(folder, [f"PORT={server.address[1]}", f"USER={user}",
                                f"PASSWORD={password}", f"ROOT={root}"])
    time.sleep(common.time_limit())


if __name__ == "__main__":
    common.main("ftp-test-server", serve)

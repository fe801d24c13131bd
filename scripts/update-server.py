#!/usr/bin/env python3
"""Serves an update list for Grivet's version check on the loopback address, offline.

    scripts/update-server.py LIST [--port N]
    scripts/update-server.py LIST -- COMMAND [ARGUMENT...]

LIST is served at updatelist\\checkforupdate.txt, the path the plug-in asks for (backslash and
all; a slash does as well); every other path is 404. Alone, the server listens on port N (or
one the system picks), prints its address and serves until stopped. With a command, it listens
on a free port, runs the command with GRIVET_UPDATE_SERVER=http://127.0.0.1:PORT/ in its
environment, stops when the command ends and exits with its status:

    scripts/update-server.py examples/07-update-list.txt -- build/release/bin/grivet-host \\
        --script examples/07-version-check.scr
"""

import http.server
import os
import subprocess
import sys
import threading
import urllib.parse

LIST_PATH = "updatelist/checkforupdate.txt"


def handler_for(body):
    class UpdateListHandler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            path = urllib.parse.unquote(self.path).replace("\\", "/").lstrip("/")
            if path != LIST_PATH:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, format, *args):
            pass  # the command's output is what the person reads

    return UpdateListHandler


def main(argv):
    command = []
    if "--" in argv:
        at = argv.index("--")
        argv, command = argv[:at], argv[at + 1:]
    port = 0
    if len(argv) == 3 and argv[1] == "--port" and argv[2].isdigit():
        port = int(argv[2])
    elif len(argv) != 1:
        sys.exit(__doc__)
    with open(argv[0], "rb") as f:
        body = f.read()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler_for(body))
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    if not command:
        print("Serving the update list at " + address, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        return 0

    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ, GRIVET_UPDATE_SERVER=address)
    # The loopback server is never reached through a proxy.
    env["no_proxy"] = env["NO_PROXY"] = "127.0.0.1,localhost"
    try:
        return subprocess.call(command, env=env)
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

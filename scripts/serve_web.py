#!/usr/bin/env python3
"""Serves the web build's folder to phones on the local network, with the types browsers need."""
import argparse
import functools
import http.server
import os
import socket
import sys

# Only what a page loads; the build folder's own files (CMake's, compile commands) stay put.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".webp": "image/webp",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
}
HIDDEN = {"compile_commands.json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        name = os.path.basename(path)
        relative = os.path.relpath(path, self.directory)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
            name = "index.html"
        ext = os.path.splitext(name)[1].lower()
        if ext not in TYPES or name in HIDDEN or relative.startswith(("CMakeFiles", "src", "..")):
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        # A page under development is always fetched afresh.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, fmt, *args):
        if os.environ.get("QUARTERTURN_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def lan_address():
    """The address other machines reach this one by: the one the default route leaves from."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))  # a documentation address: nothing is sent
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.folder))
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    print(f"Quarter Turn is served at http://localhost:{port}/", flush=True)
    lan = lan_address()
    if lan and args.bind in ("0.0.0.0", ""):
        print(f"On a phone on the same network, open http://{lan}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Serves the web site as a plain static web server would: the files as they are, compressed
with gzip for browsers that accept it, WebAssembly with its own type, and every answer to be
checked again with the server before a browser reuses it (a new version shows on the next load).

Usage: serve.py SITE [--host HOST] [--port PORT]
Prints "serving http://HOST:PORT/" once it listens; port 0 picks a free one.
"""

import argparse
import functools
import gzip
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
}
COMPRESSED = {".wasm", ".js", ".html", ".css", ".webmanifest", ".svg", ".txt"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Compressed once per file and version of it.
    compressed = {}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        extension = os.path.splitext(path)[1]
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if os.path.isdir(path) or extension not in COMPRESSED or not accepts_gzip \
                or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        modified = self.date_time_string(int(stat.st_mtime))
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        key = (path, stat.st_mtime_ns, stat.st_size)
        body = self.compressed.get(key)
        if body is None:
            with open(path, "rb") as source:
                body = gzip.compress(source.read(), compresslevel=9, mtime=0)
            self.compressed[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if os.environ.get("GLEDOST_SERVE_LOG"):
            super().log_message(format, *args)


class _Body:
    """The compressed answer, read like the file the base class expects."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve.py: {options.site} holds no site (no index.html)")
    handler = functools.partial(SiteHandler, directory=options.site)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

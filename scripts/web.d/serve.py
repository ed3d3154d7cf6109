#!/usr/bin/python3
"""Serves the web site as a plain static web server would, for a whole class at once.

Only regular files inside the site are served: a folder answers with its index.html or not at
all, a link that leads out of the site is not followed, and a path that cannot name a file of
the site (a NUL, a broken encoding, "..") is a 400. Files are sent as they are, or as the gzip
copy that the site was made with beside them ("gledost.wasm.gz") to a browser that accepts it;
nothing is compressed here, so thirty pupils loading at once cost no more memory than one.
Every answer is to be checked again with the server before a browser reuses it, so a new
version shows on the next load.

A fixed number of connections is served at a time and the rest wait to be accepted; a
connection that does not send its request within seconds is closed, so half-sent requests
hold nothing long.

Usage: serve.py SITE [--host HOST] [--port PORT] [--request-seconds SECONDS]
Prints "serving http://HOST:PORT/" once it listens; port 0 picks a free one.
"""

import argparse
import contextlib
import email.utils
import functools
import http.server
import os
import stat
import sys
import threading
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".gz": "application/gzip",
}

# What the page does and no more: its own scripts and styles, WebAssembly compiled from its own
# file, its own worker and manifest; nothing inline, nothing from elsewhere.
CONTENT_SECURITY_POLICY = "; ".join([
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self'",
    "img-src 'self' data: blob:",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
])

# Connections served at a time: a class of thirty, each browser with a couple at once.
WORKERS = 64
# Seconds a connection has to send its request (on a school's network it takes milliseconds),
# and then for the browser to take each part of the answer.
REQUEST_SECONDS = 5
ANSWER_SECONDS = 30
CHUNK = 64 * 1024


class BadPath(Exception):
    """A request path that cannot name a file of the site."""


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "gledost-serve"
    sys_version = ""
    timeout = REQUEST_SECONDS

    def parse_request(self):
        understood = super().parse_request()
        self.connection.settimeout(ANSWER_SECONDS)
        return understood

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        super().end_headers()

    def site_path(self):
        """The file the request names inside the site, its real path; raises BadPath."""
        if not self.path.startswith("/"):
            raise BadPath("the path must begin with /")
        raw = urllib.parse.urlsplit(self.path).path
        try:
            decoded = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            raise BadPath("the path is not UTF-8") from None
        if any(ord(character) < 0x20 or character in "\\\x7f" for character in decoded):
            raise BadPath("the path holds a control character or a backslash")
        parts = [part for part in decoded.split("/") if part not in ("", ".")]
        if ".." in parts:
            raise BadPath("the path climbs out of its folder")
        return os.path.join(self.directory, *parts), decoded.endswith("/") or not parts

    def send_head(self):
        try:
            path, names_folder = self.site_path()
        except BadPath as fault:
            self.send_error(400, "Bad Request", str(fault))
            return None
        # The site's folder is given as its real path.
        real = os.path.realpath(path)
        if os.path.commonpath([self.directory, real]) != self.directory:
            self.send_error(404, "Not Found")
            return None
        if os.path.isdir(real):
            if not names_folder:
                self.send_response(301)
                location = urllib.parse.urlsplit(self.path)
                self.send_header("Location", location.path + "/" +
                                 ("?" + location.query if location.query else ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            real = os.path.join(real, "index.html")
        return self.send_file(real)

    def send_file(self, real):
        try:
            source = open(real, "rb")
        except OSError:
            self.send_error(404, "Not Found")
            return None
        status = os.fstat(source.fileno())
        if not stat.S_ISREG(status.st_mode):
            source.close()
            self.send_error(404, "Not Found")
            return None
        # The answer varies with the browser's Accept-Encoding where the site has a copy to
        # send instead: the site's make script decides which files have one.
        packed = self.packed_copy(real, status)
        if self.not_modified_since(status.st_mtime):
            source.close()
            self.send_response(304)
            if packed:
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        encoding = None
        if packed and self.accepts_gzip():
            # A copy gone since it was looked at leaves the file itself to send.
            with contextlib.suppress(OSError):
                packed_source = open(packed, "rb")
                source.close()
                source, encoding = packed_source, "gzip"
        self.send_response(200)
        self.send_header("Content-Type",
                         TYPES.get(os.path.splitext(real)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if packed:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(source.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(int(status.st_mtime)))
        self.end_headers()
        return source

    def accepts_gzip(self):
        for coding in self.headers.get("Accept-Encoding", "").split(","):
            name, _, parameters = coding.strip().partition(";")
            if name.strip().lower() == "gzip":
                return parameters.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000")
        return False

    @staticmethod
    def packed_copy(real, status):
        """The path of the gzip copy made with the site, if it is a regular file at least as
        new as the file; None otherwise."""
        try:
            packed = os.stat(real + ".gz")
        except OSError:
            return None
        if stat.S_ISREG(packed.st_mode) and packed.st_mtime >= status.st_mtime:
            return real + ".gz"
        return None

    def not_modified_since(self, mtime):
        since = self.headers.get("If-Modified-Since")
        if not since or self.headers.get("If-None-Match"):
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return when is not None and when.timestamp() >= int(mtime)

    def copyfile(self, source, outputfile):
        while chunk := source.read(CHUNK):
            outputfile.write(chunk)

    def log_message(self, format, *args):
        if os.environ.get("GLEDOST_SERVE_LOG"):
            super().log_message(format, *args)


class SiteServer(http.server.ThreadingHTTPServer):
    """Serves WORKERS connections at a time; the next waits to be accepted until one ends."""
    request_queue_size = 128

    def __init__(self, *args, **kwargs):
        self.free = threading.BoundedSemaphore(WORKERS)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        self.free.acquire()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.free.release()
            raise

    def handle_error(self, request, client_address):
        # A pupil's browser that goes away or stalls mid-answer is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.free.release()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--request-seconds", type=float, default=REQUEST_SECONDS,
                        help="how long a connection has to send its request")
    options = parser.parse_args()
    SiteHandler.timeout = options.request_seconds
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve.py: {options.site} holds no site (no index.html)")
    handler = functools.partial(SiteHandler, directory=os.path.realpath(options.site))
    server = SiteServer((options.host, options.port), handler)
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

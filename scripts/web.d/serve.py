#!/usr/bin/python3
"""Serves the web site as a plain static web server would, for a whole class at once.

Only regular files inside the site are served: a folder answers with its index.html or not at
all, a link that leads out of the site is not followed (nor is one that a folder's index or a
compressed copy is), a special file (a FIFO, a device) is not opened for reading, and a path that
cannot name a file of the site (a NUL, a broken encoding, a byte that is not ASCII, "..") is a
400. Files are sent as they are, or as the brotli or gzip copy that the site was made with
beside them ("gledost.wasm.br", "gledost.wasm.gz") to a browser that accepts it, brotli first;
nothing is compressed here, so thirty pupils loading at once cost no more memory than one.
Every answer is to be checked again with the server before a browser reuses it, so a new
version shows on the next load: its validators are the file's size, its time to the nanosecond
and its inode, and a copy counts as unchanged only when they are equal, whatever the clock says
of old or new.

A fixed number of connections is served at a time and the rest wait to be accepted; a
connection that does not send its request within seconds is closed, so half-sent requests
hold nothing long. Every refusal and timeout is logged on the standard output, and so is a
full house, when every connection is taken and the next must wait.

Usage: serve.py SITE [--host HOST] [--port PORT] [--request-seconds SECONDS]
Prints "serving http://HOST:PORT/" once it listens; port 0 picks a free one.
"""

import argparse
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
    ".br": "application/octet-stream",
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
# What a request may put into a log line is shown, not obeyed: no terminal escape gets through.
UNPRINTABLE = {code: f"\\x{code:02x}" for code in [*range(0x20), 0x7f]}


class BadPath(Exception):
    """A request path that cannot name a file of the site."""


def log(text):
    """A line of the server's log, for the teacher's terminal."""
    print(f"{email.utils.formatdate(localtime=True)} {text}", flush=True)


def open_regular(path):
    """The file at PATH, opened for reading, and its status, where it is a regular file; None
    otherwise. A FIFO is opened without waiting for a writer, and the last part of the path is
    not followed where it is a link."""
    try:
        descriptor = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW)
    except OSError:
        return None
    status = os.fstat(descriptor)
    if not stat.S_ISREG(status.st_mode):
        os.close(descriptor)
        return None
    os.set_blocking(descriptor, True)
    return os.fdopen(descriptor, "rb"), status


def entity_tag(status, encoding):
    """The validator of one answer: the sent file's size, time in nanoseconds and inode."""
    return f'"{status.st_size:x}-{status.st_mtime_ns:x}-{status.st_ino:x}{"-" + encoding if encoding else ""}"'


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "gledost-serve"
    sys_version = ""
    timeout = REQUEST_SECONDS
    # A request line with a version this server does not speak ("HTTP/2.0") is answered with a
    # status line and headers, as HTTP/1.0, not with a bare body.
    default_request_version = "HTTP/1.0"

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
        if not raw.isascii():
            raise BadPath("the path holds a byte that is not ASCII")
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
        real = self.inside_site(path)
        if real is None:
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
            real = self.inside_site(os.path.join(real, "index.html"))
            if real is None:
                self.send_error(404, "Not Found")
                return None
        return self.send_file(real)

    def inside_site(self, path):
        """The real path of PATH where it lies inside the site, links followed; None otherwise.
        The site's folder is given as its real path."""
        real = os.path.realpath(path)
        return real if os.path.commonpath([self.directory, real]) == self.directory else None

    def send_file(self, real):
        opened = open_regular(real)
        if opened is None:
            self.send_error(404, "Not Found")
            return None
        source, status = opened
        # The answer varies with the browser's Accept-Encoding where the site has a copy to
        # send instead: the site's make script decides which files have one.
        varies = False
        encoding = None
        for coding, ending in (("br", ".br"), ("gzip", ".gz")):
            packed = self.packed_copy(real + ending, status)
            if not packed:
                continue
            varies = True
            if encoding is None and self.accepts(coding):
                source.close()
                source, status = packed
                encoding = coding
            else:
                packed[0].close()
        tag = entity_tag(status, encoding)
        modified = self.date_time_string(int(status.st_mtime))
        if self.not_modified(tag, modified):
            source.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            if varies:
                self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type",
                         TYPES.get(os.path.splitext(real)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if varies:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return source

    def accepts(self, wanted):
        """Whether the browser takes the coding WANTED: named, in any case, with no weight or
        one above 0."""
        for coding in self.headers.get("Accept-Encoding", "").split(","):
            name, *parameters = coding.lower().replace(" ", "").split(";")
            if name == wanted:
                for parameter in parameters:
                    if parameter.startswith("q="):
                        try:
                            return float(parameter[2:]) > 0
                        except ValueError:
                            return False
                return True
        return False

    def packed_copy(self, copy, status):
        """The compressed copy COPY made with the site, opened, and its status, if it is a
        regular file inside the site at least as new as the file of STATUS; None otherwise."""
        packed = self.inside_site(copy)
        opened = open_regular(packed) if packed else None
        if opened and opened[1].st_mtime_ns < status.st_mtime_ns:
            opened[0].close()
            return None
        return opened

    def not_modified(self, tag, modified):
        """Whether the browser's copy is this answer: by its validator where it sends one, by
        the time to the second otherwise; equal, never merely not older."""
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [candidate.strip().removeprefix("W/") for candidate in match.split(",")]
        return self.headers.get("If-Modified-Since") == modified

    def copyfile(self, source, outputfile):
        while chunk := source.read(CHUNK):
            outputfile.write(chunk)

    def log_request(self, code="-", size="-"):
        # Every answer that is a refusal; the pupils' ordinary loads would drown them.
        if isinstance(code, int) and code >= 400:
            self.log_message('"%s" %s', self.requestline, code)

    def log_error(self, format, *args):
        # A refusal is logged with its request line, by log_request.
        if not format.startswith("code %d"):
            self.log_message(format, *args)

    def log_message(self, format, *args):
        log(f"{self.client_address[0]} {format % args}".translate(UNPRINTABLE))


class SiteServer(http.server.ThreadingHTTPServer):
    """Serves WORKERS connections at a time; the next waits to be accepted until one ends."""
    request_queue_size = 128

    def __init__(self, *args, **kwargs):
        self.free = threading.BoundedSemaphore(WORKERS)
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        if not self.free.acquire(blocking=False):
            log(f"all {WORKERS} connections are taken; {client_address[0]} waits for one")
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


def port_number(text):
    """A port a server can listen on, 0 for any free one."""
    try:
        number = int(text)
    except ValueError:
        number = -1
    if not 0 <= number <= 65535:
        raise argparse.ArgumentTypeError(f"{text!r} is no port: give a number from 1 to 65535")
    return number


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=port_number, default=8000)
    parser.add_argument("--request-seconds", type=float, default=REQUEST_SECONDS,
                        help="how long a connection has to send its request")
    options = parser.parse_args()
    SiteHandler.timeout = options.request_seconds
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"serve.py: {options.site} holds no site (no index.html)")
    handler = functools.partial(SiteHandler, directory=os.path.realpath(options.site))
    try:
        server = SiteServer((options.host, options.port), handler)
    except OSError as fault:
        sys.exit(f"serve.py: cannot serve on {options.host} port {options.port}: "
                 f"{fault.strerror or fault}. "
                 "Stop the program that uses it, or choose another port with --port.")
    host, port = server.server_address[:2]
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
